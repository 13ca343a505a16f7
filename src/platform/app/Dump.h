#pragma once
// The headless runner's state dump (--dump FILE): the active scene, the clock, the preferences
// store, the platform settings and every object of the runtime with every registered field, as
// one JSON document:
//   {"scene": NAME, "time": T, "frame": F,
//    "prefs": {KEY: {"int"|"float"|"string": VALUE}, ...},
//    "settings": {NAME: VALUE, ...},
//    "objects": [{"path": "A/B", "name", "tag", "active", "position": [x, y, z],
//                 "components": [{"type": NAME, "enabled"?, "fields": {FIELD: VALUE, ...}}]}]}
// Objects come in tree order: roots in creation order, each followed by its descendants in
// child order; inactive and kept objects are included. "active" is the object's own flag and
// "position" its world position. "enabled" is written for behaviours only (a Transform or other
// plain component has none). A reference is written as the target object's path (a component's
// object for a component), {"prefab": NAME} for a template ({"prefab": NAME, "path": PATH} for
// an object inside one), or null when empty.
#include <functional>
#include <string>
#include <string_view>

#include "platform/core/Value.h"

namespace engine {

// A platform setting the dump reports under "settings". Modules register theirs once, from a
// static initialiser or their subsystem's constructor; a name registered again gets the new
// provider. Names are lowerCamelCase; the dump writes them sorted by name. Expected names:
// qualityLevel, shadowDistance, fog, fogStart, fogEnd, targetFrameRate, screenWidth,
// screenHeight, fullScreen, refreshRate, timeScale, audioVolume, cursorVisible, cursorLocked.
void registerDumpSetting(std::string name, std::function<Value()> provider);
void unregisterDumpSetting(std::string_view name);

// The whole document for the current runtime; `sceneName` is the active scene's name.
Value dumpState(std::string_view sceneName);
Value dumpSettings();
Value dumpPrefs();
Value dumpObjects();

// Writes dumpState() indented to `path`. On failure returns false and says why in `error`.
bool writeDump(const std::string& path, std::string_view sceneName, std::string& error);

}  // namespace engine
