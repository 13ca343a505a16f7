/*
 * Writes progress keys at scene start; "CON" is set here but not cleared.
 */
#include "flow/LevelSaver.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

void LevelSaver::Start() {
    PlayerPrefs::SetInt("Level", level_);
    if (beginsStory_) PlayerPrefs::SetInt("CON", 1);
}
