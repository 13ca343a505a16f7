#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 10 when its scene starts.
#include "flow/LevelSaver.h"

class Level10Con : public LevelSaver {
public:
    Level10Con() : LevelSaver(10, false) {}
    ENGINE_REFLECT(Level10Con, BASE(LevelSaver))
};
