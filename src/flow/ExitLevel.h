#pragma once
// Leaving a level for the main menu (the family of LevelTeardown.h): when a menu button switches
// its object on, fades out, waits 1 s, destroys the level's player and UI root and loads the
// loading scene "LoadMainMenu", which goes on to the main menu.
#include "flow/LevelTeardown.h"

class ExitLevel : public LevelTeardown {
public:
    ExitLevel() : LevelTeardown({.waitInBlack = 1, .scene = "LoadMainMenu"}) {}
    ENGINE_REFLECT(ExitLevel, BASE(LevelTeardown))
};
