#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 5 when its scene starts.
#include "flow/LevelSaver.h"

class Level5Con : public LevelSaver {
public:
    Level5Con() : LevelSaver(5, false) {}
    ENGINE_REFLECT(Level5Con, BASE(LevelSaver))
};
