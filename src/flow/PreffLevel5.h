#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 6 when its scene starts.
#include "flow/LevelSaver.h"

class PreffLevel5 : public LevelSaver {
public:
    PreffLevel5() : LevelSaver(6, false) {}
    ENGINE_REFLECT(PreffLevel5, BASE(LevelSaver))
};
