/*
 * Gives each scene test a fresh runtime over a temporary content folder, and components whose
 * effects can be compared as plain strings. A test writes JSON through the folder, loads it, ticks
 * the runtime and compares what take() returns with the expected hook order. The journal is one
 * global shared by everything that includes this header, so the fixture empties it before each
 * test.
 */
#pragma once
// Shared by the scene tests: small components covering every field kind, a test asset kind,
// and a fixture with its own runtime and a throwaway content folder.
#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/core/Json.h"
#include "platform/scene/SceneLoader.h"

namespace scenetest {

using Strings = std::vector<std::string>;

enum class Mood { Calm, Scared, Panic };
}  // namespace scenetest
// Used at global scope with the qualified name, so the namespace is closed before it and reopened
// after it.
ENGINE_ENUM_NAMES(scenetest::Mood, Calm, Scared, Panic)
namespace scenetest {

struct Battery {
    float charge = 1;
    int cells = 2;
    ENGINE_RECORD(Battery, FIELDS(charge, cells))
};

class Clip : public engine::Asset {
public:
    // The description is built on the first call, and later calls return the same object.
    static const engine::AssetKind& assetKind() {
        static const engine::AssetKind kind{
            "test clip",
            "clips",
            {".clip"},
            [](const std::string&, const std::string&, std::string&) {
                // The loader ignores all its arguments, so the contents of a .clip file do not
                // matter and a test can write any text.
                return std::unique_ptr<engine::Asset>(new Clip());
            }};
        return kind;
    }
};

class TLight : public engine::Behaviour {
public:
    float intensity = 1;
    ENGINE_REFLECT(TLight, FIELDS(intensity))
};

class TOther : public engine::Behaviour {
public:
    int pings = 0;
    void Ping() { ++pings; }
    ENGINE_REFLECT(TOther, FIELDS(pings), OPS(Ping))
};

// Operations that level events call with objects, components and several arguments.
class TTarget : public engine::Behaviour {
public:
    Strings calls;
    void Highlight(TLight* lamp) { calls.push_back("Highlight " + name(lamp)); }
    void Damage(float amount, engine::GameObject* source) {
        // The amount is logged in tenths and cut to a whole number, which keeps float formatting
        // out of the comparison: 2.5 becomes "Damage 25".
        calls.push_back("Damage " + std::to_string(int(amount * 10)) + " " + name(source));
    }
    // Null is checked before the owner is asked for, so a missing reference is logged as "none".
    // Otherwise the result is the path of the owning object.
    static std::string name(engine::Component* c) { return c ? name(c->gameObject()) : "none"; }
    static std::string name(engine::GameObject* go) { return go ? go->path() : "none"; }
    ENGINE_REFLECT(TTarget, OPS(Highlight, Damage))
};

// One field of every kind level data knows.
class TKinds : public engine::Behaviour {
public:
    static inline int shared = 0;  // class-wide
    bool flag = false;
    int count = 0;
    float speed = 0;
    std::string label;
    engine::Vector3 offset;
    engine::Color tint;
    Mood mood = Mood::Calm;
    engine::LayerMask mask;
    engine::Ref<engine::GameObject> target;
    engine::Ref<engine::Transform> anchor;
    engine::Ref<TLight> lamp;
    engine::Ref<engine::GameObject> spawn;  // a template
    std::vector<engine::Ref<engine::GameObject>> stops;
    Battery battery;
    engine::AnimationCurve fade;
    engine::LevelEvent onOpen;
    engine::Ref<Clip> sound;
    ENGINE_REFLECT(TKinds, FIELDS(shared, flag, count, speed, label, offset, tint, mood, mask,
                                  target, anchor, lamp, spawn, stops, battery, fade, onOpen, sound))
};

// Writes every hook it gets into the journal as "label.Hook".
inline Strings journal;
class TProbe : public engine::Behaviour {
public:
    std::string label;
    // The label is read when the hook fires, so a probe that has no label yet writes entries such
    // as ".Awake".
    void note(const std::string& hook) { journal.push_back(label + "." + hook); }
    void Awake() override { note("Awake"); }
    void OnEnable() override { note("OnEnable"); }
    void Start() override { note("Start"); }
    void Update() override { note("Update"); }
    void OnDisable() override { note("OnDisable"); }
    void OnDestroy() override { note("OnDestroy"); }
    void OnLevelLoaded(const std::string& scene) override { note("Loaded:" + scene); }
    ENGINE_REFLECT(TProbe, FIELDS(label))
};

// Returns the entries and empties the journal in one step, so each call covers only what happened
// since the previous one.
inline Strings take() {
    return std::exchange(journal, {});
}

class ContentFolder {
public:
    ContentFolder() {
        // A writable array, because mkdtemp replaces the X characters in place.
        char pattern[] = "/tmp/ll-scene-XXXXXX";
        dir_ = mkdtemp(pattern);
    }
    ~ContentFolder() {
        // With an error code, a failed removal does not throw out of the destructor.
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }
    const std::string& dir() const { return dir_; }
    void write(const std::string& relative, const std::string& text) const {
        std::filesystem::path p = std::filesystem::path(dir_) / relative;
        std::filesystem::create_directories(p.parent_path());
        // An existing file is overwritten, and the temporary stream closes at the end of the
        // statement, so the text is on hand for a load that follows.
        std::ofstream(p) << text;
    }
    void remove(const std::string& relative) const {
        std::filesystem::remove(std::filesystem::path(dir_) / relative);
    }

private:
    std::string dir_;
};

// A runtime of its own and an empty content folder as the content root.
class SceneTest : public ::testing::Test {
protected:
    SceneTest() {
        // Content root, prefabs, layers and journal are process-wide, so leftovers from an earlier
        // test are replaced here.
        engine::Assets::setContentRoot(content.dir());
        engine::Prefabs::clear();
        engine::Layers::reset();
        journal.clear();
    }
    // The runtime member is still alive at this point, as members are destroyed after this body.
    ~SceneTest() override { engine::Prefabs::clear(); }

    std::string scenePath(const std::string& name) const {
        return content.dir() + "/scenes/" + name + ".json";
    }
    // Writes scenes/NAME.json and loads it into the runtime; the faults it gave.
    Strings load(const std::string& name, const std::string& text) {
        content.write("scenes/" + name + ".json", text);
        Strings errors;
        engine::SceneLoader::load(name, errors);
        return errors;
    }

    // Declared before the runtime so that it is destroyed after it: the folder still exists while
    // the runtime shuts down.
    ContentFolder content;
    engine::Runtime rt;
};

}  // namespace scenetest
