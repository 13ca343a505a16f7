#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 5 when its scene starts.
#include "flow/LevelSaver.h"

class PrefLevel4 : public LevelSaver {
public:
    PrefLevel4() : LevelSaver(5, false) {}
    ENGINE_REFLECT(PrefLevel4, BASE(LevelSaver))
};
