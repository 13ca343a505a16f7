#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 8 when its scene starts.
#include "flow/LevelSaver.h"

class Level8Con : public LevelSaver {
public:
    Level8Con() : LevelSaver(8, false) {}
    ENGINE_REFLECT(Level8Con, BASE(LevelSaver))
};
