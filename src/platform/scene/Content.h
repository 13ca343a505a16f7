#pragma once
// Opening a content folder and checking all of it.
//
//   DIR/build.json    {"scenes": [NAME, ...]}: the scenes the game can load, the first boots
//   DIR/layers.json   optional, {"layers": {"8": "Player", "9": "Monster"}}: layer names by
//                     number 0..31, on top of the defaults (0 Default, 1 TransparentFX,
//                     2 Ignore Raycast, 4 Water, 5 UI)
//   DIR/input.json    optional, the table of named buttons and axes (see Input::loadConfig)
//   DIR/scenes/**.json, DIR/prefabs/**.json   scenes and templates (see SceneLoader.h)
#include <functional>
#include <string>
#include <vector>

namespace engine {

class GameObject;

// A check that validation runs on every scene that builds cleanly (navigation adds one for
// agents placed off the mesh). It appends warnings, each prefixed with `file`.
using SceneCheck = std::function<void(const std::vector<GameObject*>& objects,
                                      const std::string& file, std::vector<std::string>& warnings)>;
void addSceneCheck(SceneCheck check);

// Makes DIR the content root (assets, scenes, templates), reads the build list and applies the
// layer names and the input table. Every fault is appended to `errors`; false on any.
bool openContent(const std::string& dir, std::vector<std::string>& errors);

// Opens DIR as above and builds every scene under scenes/ (listed or not) and every template
// under prefabs/, checking every reference and asset, and throws the objects away again with
// no lifecycle call: nothing of the game runs. Uses the caller's runtime when one exists.
// Scenes missing from the build list are warnings. False when any error was found.
bool validateContent(const std::string& dir, std::vector<std::string>& errors,
                     std::vector<std::string>& warnings);

}  // namespace engine
