#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 9 when its scene starts.
#include "flow/LevelSaver.h"

class PrefSinema : public LevelSaver {
public:
    PrefSinema() : LevelSaver(9, false) {}
    ENGINE_REFLECT(PrefSinema, BASE(LevelSaver))
};
