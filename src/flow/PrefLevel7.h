#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 8 when its scene starts.
#include "flow/LevelSaver.h"

class PrefLevel7 : public LevelSaver {
public:
    PrefLevel7() : LevelSaver(8, false) {}
    ENGINE_REFLECT(PrefLevel7, BASE(LevelSaver))
};
