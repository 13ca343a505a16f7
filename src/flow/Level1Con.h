#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 1 and "CON" 1 when its scene starts.
#include "flow/LevelSaver.h"

class Level1Con : public LevelSaver {
public:
    Level1Con() : LevelSaver(1, true) {}
    ENGINE_REFLECT(Level1Con, BASE(LevelSaver))
};
