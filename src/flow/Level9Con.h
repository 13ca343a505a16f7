#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 9 when its scene starts.
#include "flow/LevelSaver.h"

class Level9Con : public LevelSaver {
public:
    Level9Con() : LevelSaver(9, false) {}
    ENGINE_REFLECT(Level9Con, BASE(LevelSaver))
};
