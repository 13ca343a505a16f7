#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 3 when its scene starts.
#include "flow/LevelSaver.h"

class Level3Com : public LevelSaver {
public:
    Level3Com() : LevelSaver(3, false) {}
    ENGINE_REFLECT(Level3Com, BASE(LevelSaver))
};
