#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 2 when its scene starts.
#include "flow/LevelSaver.h"

class Level2Com : public LevelSaver {
public:
    Level2Com() : LevelSaver(2, false) {}
    ENGINE_REFLECT(Level2Com, BASE(LevelSaver))
};
