/*
 * Swaps the running scene for another one from the build list, and leaves the current scene in
 * place when the new one fails to build. LoadScene() and LoadSceneAsync() only record a request:
 * the first keeps a single pending name that endFrame() carries out, the second a queue that
 * afterInput() works through from the front. LoadSceneNow() does its work inside the call. All of
 * them end in swapIn(), which fixes the order of unloading, settings, activation and notification.
 * The build list has to be loaded first, because names and indices are looked up in it.
 */
#include "platform/scene/SceneManager.h"

#include <algorithm>
#include <filesystem>

#include "platform/core/GameObject.h"
#include "platform/core/Json.h"
#include "platform/core/Log.h"
#include "platform/core/Scheduler.h"
#include "platform/core/Time.h"
#include "platform/input/InputSubsystem.h"
#include "platform/scene/LevelBuilder.h"

namespace engine {

ENGINE_SUBSYSTEM(SceneManager)

namespace {
// One list for the whole process, not one for each runtime.
std::vector<std::string>& sceneList() {
    static std::vector<std::string> list;
    return list;
}

void notInBuildList(const std::string& what) {
    Log::error(what + " couldn't be loaded because it is not in the build list");
}

// The build index of `name`, or -1 after logging why it cannot be loaded.
int listedIndex(const std::string& name) {
    int index = SceneManager::buildIndexOf(name);
    if (index < 0) notInBuildList("Scene '" + name + "'");
    return index;
}

// The name at `index`, or empty after logging why it cannot be loaded.
std::string listedName(int index) {
    // The range is tested while the index is still signed, since -1 cast to size_t would become a
    // huge number. Callers take the empty string as the sign of failure.
    if (index >= 0 && index < SceneManager::sceneCountInBuildSettings())
        return sceneList()[size_t(index)];
    notInBuildList("Scene with build index " + std::to_string(index));
    return {};
}
}  // namespace

detail::WaitAwaiter waitFor(const std::shared_ptr<AsyncOperation>& op) {
    // The lambda holds its own shared_ptr, so the operation outlives the caller's copy for as long
    // as the wait lasts. A null operation never counts as done.
    return waitUntil([op] { return op && op->isDone(); });
}

// ---------------------------------------------------------------- the facade

SceneManager* SceneManager::instance() {
    auto* sm = Runtime::current().subsystem<SceneManager>();
    if (!sm) Log::error("SceneManager: the runtime has no scene manager");
    return sm;
}

// Only the build list is consulted here; the scene file is not read until endFrame(). A second
// call before then overwrites the first, so the last request wins.
void SceneManager::LoadScene(const std::string& name) {
    SceneManager* sm = instance();
    int index = listedIndex(name);
    if (!sm || index < 0) return;
    sm->syncPending_ = true;
    sm->syncName_ = name;
    sm->syncIndex_ = index;
}

// The name is looked up again by the other overload. It leads back to the same index because a
// build list with a repeated name is refused.
void SceneManager::LoadScene(int buildIndex) {
    std::string name = listedName(buildIndex);
    if (!name.empty()) LoadScene(name);
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(const std::string& name) {
    return requestAsync(name, listedIndex(name));
}

std::shared_ptr<AsyncOperation> SceneManager::LoadSceneAsync(int buildIndex) {
    std::string name = listedName(buildIndex);
    return requestAsync(name, name.empty() ? -1 : buildIndex);
}

// The result is never null: a request that cannot be met gives an operation already marked as
// failed, which is not queued.
std::shared_ptr<AsyncOperation> SceneManager::requestAsync(const std::string& name, int index) {
    auto op = std::make_shared<AsyncOperation>();
    op->scene_ = name;
    op->buildIndex_ = index;
    op->requestFrame_ = Time::frameCount;
    SceneManager* sm = instance();
    op->failed_ = !sm || index < 0;
    if (!op->failed_) sm->async_.push_back(op);
    return op;
}

// The old scene's objects are unloaded before this returns, so a caller must not rely on pointers
// to them afterwards. A LoadScene() still pending is not cancelled and takes place at endFrame().
bool SceneManager::LoadSceneNow(const std::string& name) {
    SceneManager* sm = instance();
    int index = listedIndex(name);
    return sm && index >= 0 && sm->replaceWith(name, index);
}

Scene SceneManager::GetActiveScene() {
    SceneManager* sm = instance();
    return sm ? Scene{sm->activeName_, sm->activeIndex_} : Scene{};
}

// ---------------------------------------------------------------- the build list

const std::vector<std::string>& SceneManager::buildList() {
    return sceneList();
}

int SceneManager::buildIndexOf(std::string_view name) {
    auto& list = sceneList();
    auto it = std::find(list.begin(), list.end(), name);
    return it == list.end() ? -1 : int(it - list.begin());
}

namespace {
// The names of a well-formed list, or false after reporting why it is not one.
bool readSceneNames(const Value& doc, const std::string& file, std::vector<std::string>& names,
                    std::vector<std::string>& errors) {
    const Value* scenes = doc.find("scenes");
    if (!doc.isObject() || !scenes || !scenes->isArray()) {
        errors.push_back(file + ": expected {\"scenes\": [NAME, ...]}");
        return false;
    }
    bool ok = true;
    auto fault = [&](std::string message) {
        errors.push_back(file + ": " + std::move(message));
        ok = false;
    };
    for (auto& [key, v] : doc.members())
        if (key != "scenes") fault("unknown key '" + key + "' (build.json holds \"scenes\")");
    // Goes on after a fault so that one run reports them all. For ["A", 5, "A"] the faults name
    // scenes[1] and scenes[2], counted from zero, and `names` holds just "A".
    for (size_t i = 0; i < scenes->size(); ++i) {
        const Value& s = (*scenes)[i];
        std::string at = "scenes[" + std::to_string(i) + "]: ";
        if (!s.isString())
            fault(at + "expected a scene name, got " + s.typeName());
        else if (std::find(names.begin(), names.end(), s.asString()) != names.end())
            fault(at + "scene '" + s.asString() + "' is listed twice");
        else
            names.push_back(s.asString());
    }
    return ok;
}
}  // namespace

// A file that cannot be parsed or has the wrong form leaves the previous list in force. An empty
// list or a missing scene file also gives false, but the new names are installed all the same.
bool SceneManager::loadBuildList(const std::string& contentDir, std::vector<std::string>& errors) {
    std::string file = contentDir + "/build.json";
    Value doc;
    std::string jsonError;
    if (!loadJsonFile(file, doc, jsonError)) {
        errors.push_back(jsonError);
        return false;
    }
    std::vector<std::string> names;
    if (!readSceneNames(doc, file, names, errors)) return false;
    // The caller's `errors` may already hold entries, so success is judged by whether it grew
    // during these checks.
    size_t before = errors.size();
    if (names.empty())
        errors.push_back(file + ": scenes: lists no scene; the first is where the game boots");
    for (const std::string& name : names) {
        std::string path = contentDir + "/scenes/" + name + ".json";
        std::error_code ec;
        if (!isSafeContentName(name) || !std::filesystem::is_regular_file(path, ec))
            errors.push_back(file + ": scene '" + name + "' has no file " + path);
    }
    sceneList() = std::move(names);
    return errors.size() == before;
}

// ---------------------------------------------------------------- the frame phases

void SceneManager::afterInput() {
    if (async_.empty()) return;
    // This copy keeps the operation alive after pop_front(), as its fields are still read and
    // written below.
    std::shared_ptr<AsyncOperation> op = async_.front();
    if (op->requestFrame_ >= Time::frameCount) return;  // never in the frame of the request
    // Building happens once; a load held back by allowSceneActivation comes through here again on
    // later frames and skips this block.
    if (!op->isBuilt_) {
        if (!buildOrFail(op->scene_, op->built_)) {
            op->failed_ = true;
            async_.pop_front();
            return;
        }
        op->isBuilt_ = true;
        op->progress_ = 0.9f;
    }
    // A held load stays at the front, so the ones queued behind it wait as well. Its progress
    // rests at 0.9 until activation is allowed.
    if (!op->allowSceneActivation) return;
    async_.pop_front();
    swapIn(op->built_, op->scene_, op->buildIndex_);
    op->progress_ = 1;
    // Set after the swap, so code that waits for the operation resumes with the new scene already
    // active.
    op->done_ = true;
}

void SceneManager::endFrame() {
    if (!syncPending_) return;
    // Cleared before the load, so that a LoadScene() made by a handler during the swap stays
    // pending for the next endFrame() instead of being wiped.
    syncPending_ = false;
    replaceWith(syncName_, syncIndex_);
}

void SceneManager::reset() {
    syncPending_ = false;
    async_.clear();
}

// ---------------------------------------------------------------- replacing the scene

bool SceneManager::buildOrFail(const std::string& name, BuiltScene& out) {
    std::vector<std::string> errors;
    // The new scene gets an id of its own, which is how unloadAllBut() later tells its objects
    // from the old ones while both exist.
    if (SceneLoader::build(name, Runtime::current().newSceneId(), out, errors)) return true;
    for (const std::string& e : errors) Log::error(e);
    Log::error("Scene '" + name + "' couldn't be loaded because of the errors above; '" +
               activeName_ + "' stays");
    return false;
}

bool SceneManager::replaceWith(const std::string& name, int index) {
    BuiltScene built;
    if (!buildOrFail(name, built)) return false;
    swapIn(built, name, index);
    return true;
}

namespace {
void applySections(const BuiltScene& built) {
    // Walks the registered sections rather than the file's blocks, so a section the file lacks is
    // still called, with null, and can return to its defaults.
    for (const SceneSection& section : sceneSections()) {
        const Value* block = nullptr;
        for (auto& [key, v] : built.sections)
            if (key == section.key) block = &v;
        section.apply(block);
    }
}
}  // namespace

void SceneManager::swapIn(const BuiltScene& built, const std::string& name, int index) {
    // Unloading comes before the active id changes: objects created by OnDestroy handlers then
    // join the old scene and are caught by a further pass. Under the new id they would be spared.
    unloadAllBut(built.sceneId);
    Runtime::current().setActiveSceneId(built.sceneId);
    activeName_ = name;
    activeIndex_ = index;
    onSceneActivated.raise(name);
    if (auto* input = Runtime::current().subsystem<InputSubsystem>()) input->sceneActivated(name);
    // Applied before activation, so Awake and OnEnable already run under the new scene's settings.
    applySections(built);
    SceneLoader::activate(built);
    sendLevelLoaded(name);
}

// A load that is built but held already has objects in the runtime under its own scene id. Without
// this test, swapping in another scene would unload them.
bool SceneManager::waitingToActivate(int sceneId) const {
    return std::any_of(async_.begin(), async_.end(),
                       [&](auto& op) { return op->isBuilt_ && op->built_.sceneId == sceneId; });
}

// Destroys every scene's objects except the kept ones, the new scene's and those of loads that
// wait for activation. Objects that OnDestroy handlers create meanwhile go in a further pass,
// so nothing of the old scene outlives the swap.
void SceneManager::unloadAllBut(int sceneId) {
    constexpr int kMaxPasses = 8;  // handlers that keep creating objects cannot stall the swap
    Runtime& rt = Runtime::current();
    for (int pass = 0; pass < kMaxPasses; ++pass) {
        // Ids are gathered before anything is unloaded, because unloading changes the set of roots
        // being walked. Roots with ids 3, 3 and 5 give the list 3, 5.
        std::vector<int> old;
        for (GameObject* go : rt.roots()) {
            int id = go->sceneId();
            if (go->keptAcrossLoads() || id == sceneId || waitingToActivate(id)) continue;
            if (std::find(old.begin(), old.end(), id) == old.end()) old.push_back(id);
        }
        if (old.empty()) return;
        for (int id : old) rt.unloadScene(id);
    }
}

// Receivers are gathered as ids first, since a handler may create or destroy objects and upset the
// walk. Behaviours created by a handler are therefore not called. There is no filter by scene, so
// objects kept from earlier scenes are told too.
void SceneManager::sendLevelLoaded(const std::string& name) {
    std::vector<ObjectId> receivers;
    for (GameObject* go : Runtime::current().objects()) {
        if (!go || !go->activeInHierarchy() || go->destroying()) continue;
        for (auto& c : go->components())
            if (auto* b = dynamic_cast<Behaviour*>(c.get()); b && b->enabled())
                receivers.push_back(b->id());
    }
    for (ObjectId id : receivers) {
        // Resolved again just before the call, because an earlier receiver may have destroyed this
        // one.
        auto* b = dynamic_cast<Behaviour*>(Object::resolve(id));
        if (!b || !b->isActiveAndEnabled()) continue;  // an earlier receiver switched it off
        detail::ComponentScope scope(b);
        b->OnLevelLoaded(name);
    }
}

}  // namespace engine
