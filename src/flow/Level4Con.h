#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 4 when its scene starts.
#include "flow/LevelSaver.h"

class Level4Con : public LevelSaver {
public:
    Level4Con() : LevelSaver(4, false) {}
    ENGINE_REFLECT(Level4Con, BASE(LevelSaver))
};
