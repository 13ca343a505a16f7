/*
 * Builds one JSON tree from live engine state and writes it to a file. writeDump calls dumpState,
 * which gathers the clock, preferences, settings and objects through the smaller dump functions.
 * Settings come from a shared table of provider functions, filled by registration and called only
 * when a dump is taken. Objects are walked recursively from the runtime's roots, and one
 * PathWriter goes down to each field's writer so that references turn into paths instead of nested
 * objects.
 */
#include "platform/app/Dump.h"

#include <fstream>
#include <map>

#include "platform/audio/Audio.h"
#include "platform/core/Application.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Json.h"
#include "platform/core/Runtime.h"
#include "platform/core/Time.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneLoader.h"

namespace engine {

namespace {

using SettingsTable = std::map<std::string, std::function<Value()>, std::less<>>;

// The table is a function-local static, built on first use, so a static initialiser in another
// source file can register a setting before this file's own statics have been initialised.
SettingsTable& settings() {
    static SettingsTable table;
    return table;
}

// The platform settings the game changes.
const bool kBuiltInSettings = [] {
    registerDumpSetting("targetFrameRate", [] { return Value(Application::targetFrameRate()); });
    registerDumpSetting("screenWidth", [] { return Value(Screen::width()); });
    registerDumpSetting("screenHeight", [] { return Value(Screen::height()); });
    registerDumpSetting("fullScreen", [] { return Value(Screen::fullScreen()); });
    registerDumpSetting("refreshRate", [] { return Value(Screen::refreshRate()); });
    registerDumpSetting("timeScale", [] { return Value(Time::timeScale); });
    registerDumpSetting("cursorVisible", [] { return Value(Input::cursorVisible()); });
    registerDumpSetting("cursorLocked",
                        [] { return Value(Input::lockState() == CursorLockMode::Locked); });
    // Reading the level first loads the quality table, so the shadow distance is never unset.
    registerDumpSetting("qualityLevel", [] { return Value(QualitySettings::GetQualityLevel()); });
    registerDumpSetting("shadowDistance", [] {
        QualitySettings::GetQualityLevel();
        return Value(QualitySettings::shadowDistance);
    });
    registerDumpSetting("fog", [] { return Value(RenderSettings::fog); });
    registerDumpSetting("fogStart", [] { return Value(RenderSettings::fogStartDistance); });
    registerDumpSetting("fogEnd", [] { return Value(RenderSettings::fogEndDistance); });
    registerDumpSetting("audioVolume", [] { return Value(AudioListener::volume); });
    return true;
}();

// References become paths, so the dump reads like level data.
class PathWriter final : public FieldWriter {
public:
    // A component stands for the object that holds it, so a reference to a Transform on A/B is
    // written as "A/B". A null target fails both casts and gives a null value, as does a target
    // that is neither a GameObject nor a Component.
    Value refValue(const Object* target) override {
        const GameObject* go = dynamic_cast<const GameObject*>(target);
        if (!go)
            if (auto* c = dynamic_cast<const Component*>(target)) go = c->gameObject();
        if (!go) return Value();
        return go->isTemplate() ? templateRef(*go) : Value(go->path());
    }

private:
    // {"prefab": NAME} as level data writes it, with the path inside the template when the
    // target is not its root. A template made in code has no file name: its root's name stands.
    static Value templateRef(const GameObject& go) {
        // The prefab name is looked up on the root, since `go` may be a child deep inside the
        // template. The path is added only for such a child; the root is fully named by "prefab"
        // alone.
        const GameObject* root = go.transform()->root()->gameObject();
        std::string name = Prefabs::nameOf(root);
        Value v = Value::object();
        v.set("prefab", name.empty() ? root->name() : name);
        if (root != &go) v.set("path", go.path());
        return v;
    }
};

Value vector3(const Vector3& p) {
    Value v = Value::array();
    v.push(p.x);
    v.push(p.y);
    v.push(p.z);
    return v;
}

Value dumpComponent(const Component& c, FieldWriter& writer) {
    Value out = Value::object();
    out.set("type", c.type().name);
    if (auto* b = dynamic_cast<const Behaviour*>(&c)) out.set("enabled", b->enabled());
    Value fields = Value::object();
    // Fields are read through reflection: `address` finds the member inside this component and
    // `ops` writes it by its type. A field missing from the component's reflected list therefore
    // doesn't appear in the dump.
    for (const FieldInfo* f : c.type().allFields())
        fields.set(f->name, f->ops->write(f->address(static_cast<const void*>(&c)), writer));
    out.set("fields", std::move(fields));
    return out;
}

Value dumpObject(const GameObject& go, FieldWriter& writer) {
    Value out = Value::object();
    out.set("path", go.path());
    out.set("name", go.name());
    out.set("tag", go.tag());
    out.set("active", go.activeSelf());
    out.set("position", vector3(go.transform()->position()));
    Value components = Value::array();
    for (auto& c : go.components()) components.push(dumpComponent(*c, writer));
    out.set("components", std::move(components));
    return out;
}

// Pushes the parent before its children into one flat list. If A has children B and C, and B has
// child D, the order is A, B, D, C.
void dumpTree(const GameObject& go, FieldWriter& writer, Value& list) {
    list.push(dumpObject(go, writer));
    for (Transform* child : go.transform()->children())
        dumpTree(*child->gameObject(), writer, list);
}

// The type is the key, so a stored int 1 gives {"int": 1} and stays distinct from a float 1 under
// "float".
Value prefValue(const PrefValue& v) {
    Value out = Value::object();
    switch (prefTypeOf(v)) {
        case PrefType::Int:
            out.set("int", int64_t(std::get<int32_t>(v)));
            break;
        case PrefType::Float:
            out.set("float", std::get<float>(v));
            break;
        case PrefType::String:
            out.set("string", std::get<std::string>(v));
            break;
    }
    return out;
}

}  // namespace

void registerDumpSetting(std::string name, std::function<Value()> provider) {
    settings()[std::move(name)] = std::move(provider);
}

// The table's transparent std::less<> lets find take the string_view without building a string. An
// unknown name is ignored.
void unregisterDumpSetting(std::string_view name) {
    auto it = settings().find(name);
    if (it != settings().end()) settings().erase(it);
}

// Providers run while the table is being iterated, so a provider must not unregister its own
// setting: that would erase the entry the loop stands on.
Value dumpSettings() {
    (void)kBuiltInSettings;
    Value out = Value::object();
    for (auto& [name, provider] : settings()) out.set(name, provider());
    return out;
}

Value dumpPrefs() {
    Value out = Value::object();
    for (const PrefEntry& e : PlayerPrefs::store().entries()) out.set(e.key, prefValue(e.value));
    return out;
}

// Without a current runtime the result is an empty array, not null, so "objects" keeps its type.
Value dumpObjects() {
    Value list = Value::array();
    Runtime* rt = Runtime::currentOrNull();
    if (!rt) return list;
    PathWriter writer;
    for (GameObject* root : rt->roots()) dumpTree(*root, writer, list);
    return list;
}

Value dumpState(std::string_view sceneName) {
    Value out = Value::object();
    out.set("scene", sceneName);
    out.set("time", Time::time);
    out.set("frame", Time::frameCount);
    out.set("prefs", dumpPrefs());
    out.set("settings", dumpSettings());
    out.set("objects", dumpObjects());
    return out;
}

// Opening truncates, so an earlier dump at `path` is lost even if writing fails later.
bool writeDump(const std::string& path, std::string_view sceneName, std::string& error) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    if (!file) {
        error = "cannot write the dump to " + path;
        return false;
    }
    file << toJson(dumpState(sceneName), 2) << '\n';
    // Closing flushes the buffer, so the check after it also catches errors that appear only then,
    // such as a full disk.
    file.close();
    if (!file) {
        error = "writing the dump to " + path + " failed";
        return false;
    }
    return true;
}

}  // namespace engine
