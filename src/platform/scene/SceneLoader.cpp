/*
 * Turns a scene document, read from disk or given as text, into runtime objects and refers to them
 * afterwards by id. Both ways in parse first and then share one build step, which either fills a
 * BuiltScene or removes what it made and reports the faults. Activating and discarding look the
 * ids up again, so objects destroyed in between are skipped. The last part goes the other way and
 * writes object references as level data.
 */
#include "platform/scene/SceneLoader.h"

#include <filesystem>

#include "platform/core/Asset.h"
#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/RuntimeInternal.h"
#include "platform/scene/LevelBuilder.h"

namespace engine {

namespace {
std::vector<SceneBuildCheck>& buildChecks() {
    static std::vector<SceneBuildCheck> list;
    return list;
}

// The runtime's active scene id is changed for the build and put back before the checks run. On
// failure `out` is not touched, and the faults go after whatever `errors` already holds.
bool buildDocument(const Value& doc, const std::string& file, int sceneId, BuiltScene& out,
                   std::vector<std::string>& errors) {
    Runtime& rt = Runtime::current();
    int previous = rt.activeSceneId();
    rt.setActiveSceneId(sceneId);  // new objects join the scene being built
    // With 53 distinct faults this keeps 50, and close() below adds a last line saying that 3 more
    // are not listed.
    ErrorList list(ErrorList::kPerFile);
    FileBuilder builder(file, FileBuilder::Mode::Scene, list);
    {
        Runtime::BuildScope scope(rt);
        builder.buildDocument(doc);
        builder.resolveReferences();
    }
    rt.setActiveSceneId(previous);
    // The checks see only a build without faults, so they need not cope with half-built objects.
    // Their own faults join the same list, which is why it is tested again below.
    if (list.empty()) {
        std::vector<std::string> faults;
        for (auto& check : buildChecks()) check(builder.made(), file, faults);
        list.addAll(faults);
    }
    if (!list.empty()) {
        list.close(file);
        builder.discard();
        errors.insert(errors.end(), list.list().begin(), list.list().end());
        return false;
    }
    out = BuiltScene{file, sceneId, {}, {}};
    for (GameObject* go : builder.made()) out.objects.push_back(go->id());
    // The blocks are kept in the result because sections are applied only later, when the scene is
    // swapped in. Keys with no registered section are left out.
    for (auto& [key, v] : doc.members())
        if (findSceneSection(key)) out.sections.emplace_back(key, v);
    return true;
}

// A local static is created on first use, so a module can register during static initialisation,
// as renderSettings does, in whatever order the source files are initialised.
std::vector<SceneSection>& sections() {
    static std::vector<SceneSection> list;
    return list;
}

bool buildAndActivate(bool built, const BuiltScene& scene) {
    if (built) SceneLoader::activate(scene);
    return built;
}
}  // namespace

void addSceneBuildCheck(SceneBuildCheck check) {
    buildChecks().push_back(std::move(check));
}

void addSceneSection(SceneSection section) {
    sections().push_back(std::move(section));
}

const std::vector<SceneSection>& sceneSections() {
    return sections();
}

// The first section registered under a key wins. The pointer leads into the vector, so a later
// addSceneSection() can invalidate it.
const SceneSection* findSceneSection(std::string_view key) {
    for (const SceneSection& s : sections())
        if (s.key == key) return &s;
    return nullptr;
}

std::string SceneLoader::scenePath(std::string_view name) {
    return Assets::contentRoot() + "/scenes/" + std::string(name) + ".json";
}

bool SceneLoader::sceneExists(std::string_view name) {
    std::error_code ec;
    // The error_code overload makes a file system failure count as false instead of throwing.
    return isSafeContentName(name) && std::filesystem::is_regular_file(scenePath(name), ec);
}

bool SceneLoader::build(std::string_view name, int sceneId, BuiltScene& out,
                        std::vector<std::string>& errors) {
    if (!isSafeContentName(name)) {
        errors.push_back("'" + std::string(name) + "' is not a valid scene name");
        return false;
    }
    std::string file = scenePath(name);
    if (!sceneExists(name)) {
        errors.push_back(file + ": no such scene file");
        return false;
    }
    Value doc;
    std::string jsonError;
    if (!loadJsonFile(file, doc, jsonError)) {
        errors.push_back(jsonError);
        return false;
    }
    return buildDocument(doc, file, sceneId, out, errors);
}

bool SceneLoader::buildText(std::string_view text, const std::string& file, int sceneId,
                            BuiltScene& out, std::vector<std::string>& errors) {
    Value doc;
    JsonError je;
    if (!parseJson(text, doc, je)) {
        errors.push_back(file + ": " + describe(je));
        return false;
    }
    return buildDocument(doc, file, sceneId, out, errors);
}

namespace {
std::vector<GameObject*> liveObjects(const BuiltScene& scene) {
    std::vector<GameObject*> out;
    for (ObjectId id : scene.objects)
        if (auto* go = static_cast<GameObject*>(Object::resolve(id))) out.push_back(go);
    return out;
}
}  // namespace

void SceneLoader::activate(const BuiltScene& scene) {
    Runtime::current().activateBuilt(liveObjects(scene));
}

void SceneLoader::discard(BuiltScene& scene) {
    Runtime& rt = Runtime::current();
    // Resolve each handle just before use: destroying a root takes its children with it.
    for (ObjectId id : scene.objects)
        if (auto* go = static_cast<GameObject*>(Object::resolve(id)))
            if (!go->transform()->parent()) RuntimeInternal::destroyImmediate(rt, go);
    rt.flushDestroyed();
    // With the ids gone, a second discard() finds nothing to destroy.
    scene.objects.clear();
}

bool SceneLoader::load(std::string_view name, std::vector<std::string>& errors) {
    BuiltScene scene;
    // `scene` is passed by reference and read only inside the callee, after build() has filled it,
    // so the order in which the arguments are evaluated does not matter.
    return buildAndActivate(build(name, Runtime::current().activeSceneId(), scene, errors), scene);
}

bool SceneLoader::loadText(std::string_view text, const std::string& file,
                           std::vector<std::string>& errors) {
    BuiltScene scene;
    int id = Runtime::current().activeSceneId();
    return buildAndActivate(buildText(text, file, id, scene, errors), scene);
}

// ---------------------------------------------------------------- writing references

Value LevelWriter::refValue(const Object* target) {
    Value out = Value::object();
    if (auto* go = dynamic_cast<const GameObject*>(target)) {
        // Only a template's root can be named as a prefab. An object inside a template, or a root
        // without a known name, is written as a path instead.
        if (go->isTemplate() && !go->transform()->parent()) {
            std::string name = Prefabs::nameOf(go);
            if (!name.empty()) {
                out.set("prefab", Value(name));
                return out;
            }
        }
        out.set("ref", Value(go->path()));
        return out;
    }
    auto* c = dynamic_cast<const Component*>(target);
    // A null target ends here too, since both casts of null give null.
    if (!c || !c->gameObject()) return Value();
    out.set("ref", Value(c->gameObject()->path()));
    out.set("component", Value(c->type().name));
    return out;
}

}  // namespace engine
