#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 1 and "CON" 1 when its scene starts.
#include "flow/LevelSaver.h"

class PreffNast : public LevelSaver {
public:
    PreffNast() : LevelSaver(1, true) {}
    ENGINE_REFLECT(PreffNast, BASE(LevelSaver))
};
