#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 2 when its scene starts.
#include "flow/LevelSaver.h"

class PrefLevel2 : public LevelSaver {
public:
    PrefLevel2() : LevelSaver(2, false) {}
    ENGINE_REFLECT(PrefLevel2, BASE(LevelSaver))
};
