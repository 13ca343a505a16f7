#pragma once
// A saver (the family of LevelSaver.h) that writes "Level" 3 when its scene starts.
#include "flow/LevelSaver.h"

class DayDownPreff : public LevelSaver {
public:
    DayDownPreff() : LevelSaver(3, false) {}
    ENGINE_REFLECT(DayDownPreff, BASE(LevelSaver))
};
