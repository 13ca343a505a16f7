/*
 * Stores the member's steps at scene start; without con, "CON" keeps its value.
 */
#include "flow/LevelSavers.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

void LevelSaver::Start() {
    PlayerPrefs::SetInt("Level", steps_.level);
    if (steps_.con) PlayerPrefs::SetInt("CON", 1);
}
