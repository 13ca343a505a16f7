#pragma once
// Scene changes. The game calls the static facade; the manager is a runtime subsystem, so each
// runtime has its own active scene and pending loads.
//
// - LoadScene(name): at the end of the frame the new scene is built, the old scene's objects
//   (except those kept across loads) are destroyed (OnDisable, OnDestroy), then the new ones
//   get Awake and OnEnable; their Start runs next frame. A second request in the same frame
//   replaces the first.
// - LoadSceneAsync(name): completes in phase 3 of a later frame (at the earliest the next):
//   old scene destroyed, new scene active, isDone() true. Requests are served in order.
// - After a scene becomes active, OnLevelLoaded(name) runs on every active and enabled
//   behaviour, kept ones included.
// - A scene that is not in the build list, or whose file is missing or has faults, is an error
//   in the developer log and the current scene keeps running.
#include <deque>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Co.h"
#include "platform/core/Event.h"
#include "platform/core/Runtime.h"
#include "platform/scene/SceneLoader.h"

namespace engine {

struct Scene {
    std::string name;     // empty before the first scene
    int buildIndex = -1;  // place in content/build.json
};

// A scene load in progress. progress() is 0 until the scene is built, 0.9 while the built scene
// waits for allowSceneActivation, and 1 once it is active (isDone()).
class AsyncOperation {
public:
    float progress() const { return progress_; }
    bool isDone() const { return done_; }
    // While false the load stops at 0.9: built, invisible, not active.
    bool allowSceneActivation = true;
    // The scene could not be loaded (the reason is in the log); such an operation never
    // completes, so whoever waits for it keeps waiting while the current scene runs on.
    bool failed() const { return failed_; }
    const std::string& sceneName() const { return scene_; }

private:
    friend class SceneManager;
    std::string scene_;
    int buildIndex_ = -1;
    int requestFrame_ = 0;
    float progress_ = 0;
    bool done_ = false;
    bool failed_ = false;
    bool isBuilt_ = false;
    BuiltScene built_;
};

// Suspends a timed sequence until the load is done: co_await engine::waitFor(op);
detail::WaitAwaiter waitFor(const std::shared_ptr<AsyncOperation>& op);

class SceneManager final : public Subsystem {
public:
    // ---- the facade the game calls (on the current runtime) ----
    static void LoadScene(const std::string& name);
    static void LoadScene(int buildIndex);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(const std::string& name);
    static std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
    // Replaces the scene at once, outside the frame loop (booting, tools, tests). False (and
    // logged) when it cannot; the current scene then stays.
    static bool LoadSceneNow(const std::string& name);
    static Scene GetActiveScene();

    // ---- the build list: content/build.json, exactly {"scenes": [NAME, ...]} ----
    // A malformed document leaves the list as it was; a listed scene without a file is an
    // error but stays listed, so that build indexes match the file.
    static bool loadBuildList(const std::string& contentDir, std::vector<std::string>& errors);
    static const std::vector<std::string>& buildList();
    static int sceneCountInBuildSettings() { return int(buildList().size()); }
    static int buildIndexOf(std::string_view name);  // -1 when not listed

    // Raised with the scene's name the moment it becomes active (before its Awake), e.g. for
    // the headless runner's trace.
    static inline Event<const std::string&> onSceneActivated;

    // ---- Subsystem ----
    const char* name() const override { return "scene manager"; }
    void afterInput() override;
    void endFrame() override;
    void reset() override;

private:
    static SceneManager* instance();
    static std::shared_ptr<AsyncOperation> requestAsync(const std::string& name, int index);
    bool replaceWith(const std::string& name, int index);
    bool buildOrFail(const std::string& name, BuiltScene& out);
    void swapIn(const BuiltScene& built, const std::string& name, int index);
    void unloadAllBut(int sceneId);
    bool waitingToActivate(int sceneId) const;
    void sendLevelLoaded(const std::string& name);

    std::string activeName_;
    int activeIndex_ = -1;
    bool syncPending_ = false;
    std::string syncName_;
    int syncIndex_ = -1;
    std::deque<std::shared_ptr<AsyncOperation>> async_;
};

}  // namespace engine
