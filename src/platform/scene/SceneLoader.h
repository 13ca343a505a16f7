#pragma once
// Level data: scene files (content/scenes/NAME.json) built into the runtime, templates
// (content/prefabs/NAME.json) loaded once into detached objects, and the writer that turns
// references back into level data.
//
// A scene file is {"objects": [OBJECT, ...], "renderSettings"?: {...}}; a template file is one
// OBJECT on its own (not wrapped). An OBJECT is
//   {"id", "name", "tag", "layer" (name or 0..31), "active", "static",
//    "position", "rotation" (euler degrees [x, y, z]), "scale",
//    "components": [{"type": NAME, "enabled"?: bool, FIELD: VALUE, ...}], "children": [OBJECT]}
// or a template instance {"prefab": NAME, and any of "id", "name", "tag", "layer", "active",
// "static", "position", "rotation", "scale" to override the template root's}.
// The id defaults to the name (and the name to the id); ids are unique among siblings and
// hold no '/'. An instance keeps the template root's name unless it gives one; its id defaults
// to its name, then to the template root's id; the objects inside it keep the template's ids.
// References {"ref": "a/b"} name a path of ids from the root of the file (in a template, the
// template root is the first id), and
// {"ref": "a/b", "component": TYPE} a component on it. Class-wide fields cannot be set.
//
// Loading is strict: every fault of a file is collected (file, object path, field path and
// what is wrong), and a file with any fault leaves nothing behind.
#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Registry.h"
#include "platform/core/Value.h"

namespace engine {

class GameObject;

// A scene file built into the runtime without lifecycle calls, not yet activated.
struct BuiltScene {
    std::string file;
    int sceneId = 0;
    std::vector<ObjectId> objects;  // every object of the file, parents before children
    std::vector<std::pair<std::string, Value>> sections;  // checked blocks besides "objects"
    bool empty() const { return objects.empty(); }
};

// A scene-wide block of a scene file besides "objects" ("renderSettings"), owned by the module
// whose state it sets. `check` runs when the file is built (a fault is an error of the file,
// and validation reports it); `apply` runs when the scene replaces the old one, with null when
// the file has no such block, so every scene starts from the defaults it does not override.
struct SceneSection {
    std::string key;
    std::function<bool(const Value& block, std::string& error)> check;
    std::function<void(const Value* block)> apply;
};
void addSceneSection(SceneSection section);
const std::vector<SceneSection>& sceneSections();
const SceneSection* findSceneSection(std::string_view key);

// A check that every scene file gets once it builds cleanly, in the game and in validation
// alike (navigation refuses a level too large for its mesh). It appends errors, each prefixed
// with `file`; any error makes the file fail to load.
using SceneBuildCheck =
    std::function<void(const std::vector<GameObject*>& objects, const std::string& file,
                       std::vector<std::string>& errors)>;
void addSceneBuildCheck(SceneBuildCheck check);

class SceneLoader {
public:
    // Where the scene NAME lives: <content root>/scenes/NAME.json.
    static std::string scenePath(std::string_view name);
    static bool sceneExists(std::string_view name);

    // Builds the scene file NAME into the current runtime under `sceneId`, with no lifecycle
    // calls; its objects stay invisible to finds until activate(). On any fault nothing of the
    // file remains, every fault is appended to `errors` and the result is false.
    static bool build(std::string_view name, int sceneId, BuiltScene& out,
                      std::vector<std::string>& errors);
    // The same from a document in memory; `file` names it in the messages.
    static bool buildText(std::string_view text, const std::string& file, int sceneId,
                          BuiltScene& out, std::vector<std::string>& errors);
    // Awake and OnEnable for the built objects that still exist (Start follows next frame).
    static void activate(const BuiltScene& scene);
    // Destroys the built objects without lifecycle calls.
    static void discard(BuiltScene& scene);

    // Builds and activates into the active scene, alongside what is there (tests, tools).
    static bool load(std::string_view name, std::vector<std::string>& errors);
    static bool loadText(std::string_view text, const std::string& file,
                         std::vector<std::string>& errors);
};

class Prefabs {
public:
    // The template content/prefabs/NAME.json, loaded on first use and kept until clear() or
    // until the content root changes. Null when it is missing or has faults (in `errors`).
    static GameObject* load(std::string_view name, std::vector<std::string>& errors);
    // The name of a loaded template root, or empty.
    static std::string nameOf(const GameObject* root);
    static void clear();
};

// Writes references as level data: {"ref": PATH} for an object, {"ref": PATH, "component":
// TYPE} for a component (Transform included), {"prefab": NAME} for a template, null for
// nothing. PATH joins object names from the root, so it reads back wherever ids are names.
class LevelWriter final : public FieldWriter {
public:
    Value refValue(const Object* target) override;
};

}  // namespace engine
