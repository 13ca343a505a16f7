#pragma once
// The frame loop and everything that lives across one run: objects, per-hook dispatch lists,
// timed sequences, delayed calls, and the subsystems that fill the loop's phases.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/GameObject.h"
#include "platform/core/Time.h"
#include "platform/core/TimerQueue.h"

namespace engine {

class Scheduler;

// A module that takes part in the frame loop (physics, animation, navigation, render, scene
// manager, input...). One instance per runtime, created from a registered factory.
class Subsystem {
public:
    virtual ~Subsystem() = default;
    virtual const char* name() const = 0;
    virtual int order() const { return 0; }     // lower runs first within a phase
    virtual void beginFrame() {}                // phase 2: input
    virtual void afterInput() {}                // phase 3: finished async scene load
    virtual void fixedStep() {}                 // phase 5, after FixedUpdate of each step
    virtual void pointerEvents() {}             // phase 6
    virtual void animate() {}                   // phase 9
    virtual void navigate() {}                  // phase 10
    virtual void render() {}                    // phase 12
    virtual void beginGUIPass(int /*pass*/) {}  // phase 13, before each OnGUI pass
    virtual void endGUIPass(int /*pass*/) {}
    virtual void endFrame() {}  // phase 16: pending scene load
    // Object lifecycle notices.
    virtual void objectDestroyed(GameObject*) {}
    virtual void reset() {}  // the runtime is shutting down or clearing everything
};

using SubsystemFactory = std::unique_ptr<Subsystem> (*)();
void registerSubsystem(SubsystemFactory factory);
template <class T>
struct SubsystemRegistration {
    SubsystemRegistration() {
        registerSubsystem([]() -> std::unique_ptr<Subsystem> { return std::make_unique<T>(); });
    }
};
#define ENGINE_SUBSYSTEM(Type) \
    static const ::engine::SubsystemRegistration<Type> engineSubsystem_##Type{};

struct RuntimeOptions {
    double fixedFrameTime = 1.0 / 60;  // headless frames; 0 = measure the real clock
    uint64_t seed = 0;
};

class Runtime {
public:
    explicit Runtime(RuntimeOptions options = {});
    ~Runtime();
    Runtime(const Runtime&) = delete;
    Runtime& operator=(const Runtime&) = delete;

    // The runtime objects are created in. Exactly one exists at a time.
    static Runtime& current();
    static Runtime* currentOrNull();

    // One frame, in the documented phase order.
    void tick();
    void tick(double unscaledSeconds);  // with an explicit frame time
    // Steps frames until `seconds` of unscaled time have passed (at least one frame).
    void runFor(double seconds);
    void runFrames(int frames);

    double frameTime() const { return options_.fixedFrameTime; }
    void setFrameTime(double seconds) { options_.fixedFrameTime = seconds; }

    // ---- objects ----
    // Creation order; a slot is null from DestroyImmediate until the end of the frame.
    const std::vector<GameObject*>& objects() const { return objects_; }
    GameObject* findByName(std::string_view name) const;  // active only
    // Objects carrying the tag, in creation order (inactive ones too).
    std::vector<GameObject*> withTag(std::string_view tag) const;
    GameObject* firstActiveWithTag(std::string_view tag) const;
    std::vector<GameObject*> roots() const;  // in creation order
    // Destroys every object of the given scene that is not kept (end of a scene).
    void unloadScene(int sceneId);
    int activeSceneId() const { return activeSceneId_; }
    void setActiveSceneId(int id) { activeSceneId_ = id; }
    int newSceneId() { return ++lastSceneId_; }
    // Runs Awake/OnEnable for objects built without lifecycle (the level-data loader does
    // this once a whole file has been built).
    void activateBuilt(const std::vector<GameObject*>& objects);
    // Builds objects without lifecycle calls while it lives (level-data loading).
    struct BuildScope {
        explicit BuildScope(Runtime& r) : r_(r), was_(r.building_) { r.building_ = true; }
        ~BuildScope() { r_.building_ = was_; }
        Runtime& r_;
        bool was_;
    };
    bool building() const { return building_; }
    // Flushes deferred destruction now (tests, scene swaps).
    void flushDestroyed();
    // Destroys every object (kept ones too).
    void clear();

    // ---- subsystems ----
    template <class T>
    T* subsystem() const {
        for (auto& s : subsystems_)
            if (auto* t = dynamic_cast<T*>(s.get())) return t;
        return nullptr;
    }
    // Extra per-phase callbacks, for tests and tools.
    using PhaseHook = std::function<void()>;
    void onFixedStep(PhaseHook h) { fixedHooks_.push_back(std::move(h)); }
    void onEndOfFrame(PhaseHook h) { endFrameHooks_.push_back(std::move(h)); }

    int guiPass() const { return guiPass_; }  // 0 layout, 1 paint, -1 outside the GUI pass

    // ---- delayed calls ----
    // They wait on a timer queue like the sequences' timed waits; each behaviour chains its own,
    // so cancelling them (as a behaviour is destroyed) never scans the others.
    void invoke(Behaviour* target, std::string_view op, double delay, double repeat);
    void cancelInvoke(Behaviour* target, std::string_view op);  // empty op = all
    bool isInvoking(const Behaviour* target, std::string_view op) const;

private:
    // Lifecycle plumbing for objects, behaviours and the loader, and the scheduler: reached
    // only through RuntimeInternal.h, which game code never includes.
    friend struct RuntimeInternal;
    Scheduler& scheduler() { return *scheduler_; }
    void registerObject(GameObject* go);
    void objectActivationChanged(GameObject* root, bool nowActive);
    void componentAdded(Component* c);
    void behaviourEnabledChanged(Behaviour* b);
    void tagChanged(GameObject* go, const std::string& oldTag);
    void nameChanged(GameObject* go, const std::string& oldName);
    void scheduleDestroy(Object* target, double delay);
    void destroyImmediate(Object* target);
    void keep(GameObject* go);

    void runStarts();
    void runFixedSteps();
    template <class F>
    void dispatch(int list, F&& call);
    void runInvokes();
    void runGUI();
    void processDestroyQueue();
    void enableComponent(Behaviour* b);
    void disableComponent(Behaviour* b);
    void awakeAndEnable(GameObject* go);
    void deactivateTree(GameObject* go);
    void addToLists(Behaviour* b);
    void removeFromLists(Behaviour* b);
    void destroyObjectNow(GameObject* go);
    void destroyComponentNow(Component* c);
    void unindex(GameObject* go);

    RuntimeOptions options_;
    std::vector<std::unique_ptr<Subsystem>> subsystems_;
    std::unique_ptr<Scheduler> scheduler_;
    std::vector<GameObject*> objects_;  // owning: deleted by destroyObjectNow
    // Indexes keyed by creation order, so finds answer the same way every run and removal
    // stays cheap with many objects of one name or tag.
    using ByOrder = std::map<uint64_t, GameObject*>;
    std::unordered_map<std::string, ByOrder> byTag_;
    std::unordered_map<std::string, ByOrder> byName_;
    uint64_t creations_ = 0;
    std::vector<Behaviour*> lists_[4];  // update, fixed, late, gui; null = removed this pass
    bool listDirty_[4] = {};
    std::vector<ObjectId> startQueue_;
    struct PendingDestroy {
        ObjectId target;
        double at;
    };
    std::vector<PendingDestroy> destroyQueue_;
    struct DelayedCall {
        Behaviour* target = nullptr;  // cancels its calls before it dies, so never dangles
        ObjectId targetId;            // tells a chain of another runtime's slots
        const OpInfo* op = nullptr;   // found when scheduled
        double repeat = 0;            // [s] <= 0: once
        uint64_t order = 0;           // of scheduling; a repeat keeps its first
        uint32_t generation = 1;      // queue entries of an older use of the slot are stale
        uint32_t prev = 0, next = 0;  // the target's chain; next is the free list when unused
        bool alive = false;
    };
    uint32_t chainOf(const Behaviour* target) const;
    uint32_t allocateCall();
    void releaseCall(uint32_t slot);
    bool callCurrent(const TimerQueue::Entry& e) const;
    std::vector<DelayedCall> calls_ = std::vector<DelayedCall>(1);  // slot 0 stays unused
    uint32_t freeCall_ = 0;
    TimerQueue callQueue_;
    std::vector<TimerQueue::Entry> dueCalls_;  // one frame's batch, kept to avoid allocating
    uint64_t invokeOrder_ = 0;
    std::vector<PhaseHook> fixedHooks_, endFrameHooks_;
    double fixedAccumulator_ = 0;
    int activeSceneId_ = 1;
    int lastSceneId_ = 1;
    int guiPass_ = -1;
    bool building_ = false;
    bool clearing_ = false;
};

template <class T>
std::vector<T*> FindObjectsOfType() {
    std::vector<T*> out;
    for (GameObject* go : Runtime::current().objects())  // empty slots: DestroyImmediate
        if (go && go->activeInHierarchy() && !go->destroying())
            for (T* c : go->GetComponents<T>()) {
                if constexpr (std::is_base_of_v<Behaviour, T>) {
                    if (!c->enabled()) continue;
                }
                out.push_back(c);
            }
    return out;
}
template <class T>
T* FindObjectOfType() {
    auto all = FindObjectsOfType<T>();
    return all.empty() ? nullptr : all.front();
}

}  // namespace engine
