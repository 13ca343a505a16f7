#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 11 when its scene starts.
#include "flow/LevelSaver.h"

class Level11Con : public LevelSaver {
public:
    Level11Con() : LevelSaver(11, false) {}
    ENGINE_REFLECT(Level11Con, BASE(LevelSaver))
};
