#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 7 when its scene starts.
#include "flow/LevelSaver.h"

class PrefLevel6 : public LevelSaver {
public:
    PrefLevel6() : LevelSaver(7, false) {}
    ENGINE_REFLECT(PrefLevel6, BASE(LevelSaver))
};
