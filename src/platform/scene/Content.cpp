/*
 * Switches the engine to a content folder and, for validation, builds what is in it to collect
 * faults. openContent sets the root before anything is read, then clears the templates and goes
 * through the build list, layers, input table and registered file checks; a fault in one step does
 * not stop the next. validateContent does the same opening, then builds and discards the scenes
 * one by one and loads the templates. Checks added through addSceneCheck sit in one static list
 * and apply to validations that come after.
 */
#include "platform/scene/Content.h"

#include <algorithm>
#include <filesystem>
#include <optional>

#include "platform/core/Asset.h"
#include "platform/core/ContentChecks.h"
#include "platform/core/Json.h"
#include "platform/core/Layers.h"
#include "platform/core/Runtime.h"
#include "platform/input/Input.h"
#include "platform/scene/LevelBuilder.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

namespace engine {

namespace {
namespace fs = std::filesystem;

// The error_code overload keeps file system trouble from throwing; a path that cannot be examined,
// or that is a directory, counts as absent.
bool exists(const std::string& path) {
    std::error_code ec;
    return fs::is_regular_file(path, ec);
}

// Reads an optional file; false when it exists but does not parse (reported).
bool readOptional(const std::string& file, Value& doc, bool& present,
                  std::vector<std::string>& errors) {
    present = exists(file);
    if (!present) return true;
    std::string error;
    if (loadJsonFile(file, doc, error)) return true;
    errors.push_back(error);
    return false;
}

// A layer number as layers.json writes it: "0".."31".
int layerNumber(const std::string& key) {
    // The length cap keeps stoi from overflowing and the digit test keeps it from throwing or
    // taking a sign. "7" and "07" both give 7, while "32" and "-1" give -1.
    if (key.empty() || key.size() > 2 || !std::all_of(key.begin(), key.end(), ::isdigit)) return -1;
    int n = std::stoi(key);
    return n < Layers::kCount ? n : -1;
}

// Goes through the whole table and reports each bad entry instead of stopping at the first. out
// may hold the good entries even on failure, so the caller must use it only when the result is
// true.
bool readLayers(const Value& doc, const std::string& file,
                std::vector<std::pair<int, std::string>>& out, std::vector<std::string>& errors) {
    const Value* layers = doc.find("layers");
    if (!layers || !layers->isObject() || doc.size() != 1) {
        errors.push_back(file + ": expected {\"layers\": {\"8\": NAME, ...}}");
        return false;
    }
    // errors may already hold faults from earlier steps, so success means that the list has not
    // grown, not that it is empty.
    size_t before = errors.size();
    for (const Value::Member& m : layers->members()) {
        const std::string& key = m.first;
        const Value& v = m.second;
        std::string at = file + ": layers." + key + ": ";
        int n = layerNumber(key);
        // A name given to two numbers would make lookup by name ambiguous. The search covers the
        // entries accepted so far from this file, not the default names.
        auto same = std::find_if(out.begin(), out.end(),
                                 [&](auto& e) { return v.isString() && e.second == v.asString(); });
        if (n < 0)
            errors.push_back(at + "not a layer number 0..31");
        else if (!v.isString())
            errors.push_back(at + "expected a layer name, got " + v.typeName());
        else if (v.asString().empty())
            errors.push_back(at + "a layer name cannot be empty");
        else if (same != out.end())
            errors.push_back(at + "'" + v.asString() + "' already names layer " +
                             std::to_string(same->first));
        else
            out.emplace_back(n, v.asString());
    }
    return errors.size() == before;
}

// A broken file leaves the current layer names alone. A missing file still resets them to the
// defaults, so names from a folder opened earlier do not linger.
void applyLayers(const std::string& dir, std::vector<std::string>& errors) {
    std::string file = dir + "/layers.json";
    Value doc;
    bool present = false;
    std::vector<std::pair<int, std::string>> names;
    if (!readOptional(file, doc, present, errors)) return;
    if (present && !readLayers(doc, file, names, errors)) return;
    // Names are set only after the whole table has been read without fault, so a half-valid file
    // is not half applied.
    Layers::reset();
    for (auto& [n, name] : names) Layers::setName(n, name);
}

// Without an input.json this returns before touching Input, unlike applyLayers, which resets even
// when its file is missing.
void applyInput(const std::string& dir, std::vector<std::string>& errors) {
    std::string file = dir + "/input.json";
    Value doc;
    bool present = false;
    if (!readOptional(file, doc, present, errors) || !present) return;
    std::string error;
    if (!Input::loadConfig(doc, error)) errors.push_back(file + ": " + error);
}

// Names of the .json files under `folder`, relative and without the extension, sorted.
std::vector<std::string> jsonNames(const std::string& folder) {
    std::vector<std::string> names;
    std::error_code ec;
    if (!fs::is_directory(folder, ec)) return names;
    for (auto it = fs::recursive_directory_iterator(folder, ec); !ec && it != fs::end(it);
         it.increment(ec)) {
        if (!it->is_regular_file(ec) || it->path().extension() != ".json") continue;
        // "scenes/town/shop.json" under "scenes" becomes "town/shop": generic_string writes
        // forward slashes on each platform, which is the form content names use.
        fs::path rel = fs::relative(it->path(), folder, ec);
        names.push_back(rel.replace_extension().generic_string());
    }
    // Directory order is unspecified; sorting keeps reports in the same order from run to run.
    std::sort(names.begin(), names.end());
    return names;
}

// Created on first use, so a check can be registered even while other static objects are still
// being initialized.
std::vector<SceneCheck>& sceneChecks() {
    static std::vector<SceneCheck> checks;
    return checks;
}

// The built scene holds ids, so they are turned into pointers first; an id that no longer resolves
// is left out.
void runSceneChecks(const BuiltScene& built, const std::string& file,
                    std::vector<std::string>& warnings) {
    std::vector<GameObject*> objects;
    for (ObjectId id : built.objects)
        if (auto* go = static_cast<GameObject*>(Object::resolve(id))) objects.push_back(go);
    for (auto& check : sceneChecks()) check(objects, file, warnings);
}

// A scene is built, checked and discarded before the next one starts, so their objects do not pile
// up. The checks run only after a build without failure, as they need complete objects.
void validateScenes(const std::string& dir, ErrorList& errors, std::vector<std::string>& warnings) {
    Runtime& rt = Runtime::current();
    for (const std::string& name : jsonNames(dir + "/scenes")) {
        BuiltScene built;
        std::vector<std::string> faults;
        if (SceneLoader::build(name, rt.newSceneId(), built, faults)) {
            runSceneChecks(built, SceneLoader::scenePath(name), warnings);
            SceneLoader::discard(built);
        }
        errors.addAll(faults);
        if (SceneManager::buildIndexOf(name) < 0)
            warnings.push_back("scene '" + name + "' is not in " + dir + "/build.json");
    }
}

// Only the faults matter here, so the loaded template itself is ignored.
void validateTemplates(const std::string& dir, ErrorList& errors) {
    for (const std::string& name : jsonNames(dir + "/prefabs")) {
        std::vector<std::string> faults;
        Prefabs::load(name, faults);
        errors.addAll(faults);
    }
}
}  // namespace

void addSceneCheck(SceneCheck check) {
    sceneChecks().push_back(std::move(check));
}

bool openContent(const std::string& dir, std::vector<std::string>& errors) {
    size_t before = errors.size();
    Assets::setContentRoot(dir);
    Prefabs::clear();
    SceneManager::loadBuildList(dir, errors);
    applyLayers(dir, errors);
    applyInput(dir, errors);
    runContentFileChecks(dir, errors);
    return errors.size() == before;
}

bool validateContent(const std::string& dir, std::vector<std::string>& errors,
                     std::vector<std::string>& warnings) {
    std::optional<Runtime> own;  // only one runtime may exist: borrow the caller's if any
    if (!Runtime::currentOrNull()) own.emplace();
    ErrorList found;  // a broken template named by several files is reported once
    std::vector<std::string> opening;
    // The result is ignored on purpose: scenes and templates are still checked after an opening
    // fault, so one run reports as much as possible.
    openContent(dir, opening);
    found.addAll(opening);
    validateScenes(dir, found, warnings);
    validateTemplates(dir, found);
    // Appended to what the caller already had; the result depends on the faults found here, not on
    // earlier entries in errors.
    errors.insert(errors.end(), found.list().begin(), found.list().end());
    return found.empty();
}

}  // namespace engine
