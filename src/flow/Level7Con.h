#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 7 when its scene starts.
#include "flow/LevelSaver.h"

class Level7Con : public LevelSaver {
public:
    Level7Con() : LevelSaver(7, false) {}
    ENGINE_REFLECT(Level7Con, BASE(LevelSaver))
};
