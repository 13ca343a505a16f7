#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 6 when its scene starts.
#include "flow/LevelSaver.h"

class Level6Con : public LevelSaver {
public:
    Level6Con() : LevelSaver(6, false) {}
    ENGINE_REFLECT(Level6Con, BASE(LevelSaver))
};
