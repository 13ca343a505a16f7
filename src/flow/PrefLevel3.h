#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 4 when its scene starts.
#include "flow/LevelSaver.h"

class PrefLevel3 : public LevelSaver {
public:
    PrefLevel3() : LevelSaver(4, false) {}
    ENGINE_REFLECT(PrefLevel3, BASE(LevelSaver))
};
