/*
 * Drives one frame after another: time moves on, then starts, fixed steps, updates, sequences,
 * delayed calls, rendering and destruction run in a fixed order. Behaviours enter the per-hook
 * lists once enabled and started, and the dispatcher walks those lists. Hooks may enable, disable
 * or destroy things at almost any point, so removal leaves a null slot to be compacted later, and
 * work queued for later is held by id or generation and checked again before use. Destroy requests
 * wait in a queue until the end of the frame. One runtime at a time may exist, and it must exist
 * before any object asks for the current one.
 */
#include "platform/core/Runtime.h"

#include <algorithm>
#include <chrono>

#include "platform/core/Assert.h"
#include "platform/core/Log.h"
#include "platform/core/Operations.h"
#include "platform/core/Scheduler.h"

namespace engine {

namespace {
Runtime* gCurrent = nullptr;

// A function-local static, so a subsystem can register during static initialisation, whatever
// order the source files are initialised in.
std::vector<SubsystemFactory>& factories() {
    static std::vector<SubsystemFactory> f;
    return f;
}

// These numbers index lists_, listDirty_ and each behaviour's listSlot_, and kListBits must follow
// the same order: entry 2, for instance, is LateUpdate in all of them.
constexpr int kUpdate = 0, kFixed = 1, kLate = 2, kGUI = 3;
constexpr unsigned kListBits[4] = {kHookUpdate, kHookFixedUpdate, kHookLateUpdate, kHookGUI};
constexpr float kMaximumDeltaTime = 1.0f / 3;  // a stalled frame never runs more fixed steps
constexpr size_t kDispatchAhead = 8;           // behaviours fetched ahead of their hook call

Behaviour* asBehaviour(Component* c) {
    return dynamic_cast<Behaviour*>(c);
}

// Visits the parent before its children. The callback must not delete the object it is given,
// because its transform is read right afterwards.
template <class F>
void forTree(GameObject* go, F&& f) {
    f(go);
    // Copy: hooks may reparent.
    std::vector<Transform*> kids = go->transform()->children();
    for (Transform* t : kids) forTree(t->gameObject(), f);
}
}  // namespace

// The constructor reads this list once, so a factory added later has no effect on a runtime that
// already exists.
void registerSubsystem(SubsystemFactory factory) {
    factories().push_back(factory);
}

Runtime::Runtime(RuntimeOptions options) : options_(options) {
    ENGINE_ASSERT(!gCurrent, "a second engine::Runtime was created while one exists");
    // Set before the scheduler and the subsystems are built, so their constructors can already
    // reach the runtime through current().
    gCurrent = this;
    Time::reset();
    scheduler_ = std::make_unique<Scheduler>();
    for (auto f : factories()) subsystems_.push_back(f());
    // The stable sort keeps registration order between subsystems with an equal order(), and every
    // per-frame loop below follows the result.
    std::stable_sort(subsystems_.begin(), subsystems_.end(),
                     [](auto& a, auto& b) { return a->order() < b->order(); });
}

Runtime::~Runtime() {
    // Objects go first: destroying them still stops sequences in the scheduler and notifies the
    // subsystems. gCurrent is cleared last, so hooks run by this teardown can still call
    // current().
    clear();
    for (auto& s : subsystems_) s->reset();
    subsystems_.clear();
    scheduler_.reset();
    gCurrent = nullptr;
}

Runtime& Runtime::current() {
    ENGINE_ASSERT(gCurrent, "no engine::Runtime exists; create one before any object");
    return *gCurrent;
}
Runtime* Runtime::currentOrNull() {
    return gCurrent;
}

// ---------------------------------------------------------------- the frame

void Runtime::tick() {
    if (options_.fixedFrameTime > 0) {
        tick(options_.fixedFrameTime);
        return;
    }
    using Clock = std::chrono::steady_clock;
    // Initialised on the first call, which therefore measures almost no time.
    static Clock::time_point last = Clock::now();
    Clock::time_point now = Clock::now();
    double dt = std::chrono::duration<double>(now - last).count();
    last = now;
    tick(dt);
}

void Runtime::tick(double unscaledSeconds) {
    // 1. time. The first frame starts the clock at 0.
    ++Time::frameCount;
    // The clocks add up in double so long runs stay exact to the frame.
    double udt = Time::frameCount == 1 ? 0.0 : unscaledSeconds;
    // Only scaled time is capped. With timeScale 1, a stall of 2 s moves time by 1/3 s but
    // unscaledTime by the full 2 s.
    double scaled = std::min(udt, double(kMaximumDeltaTime)) * Time::timeScale;
    Time::unscaledDeltaTime = float(udt);
    Time::deltaTime = float(scaled);
    // Moves a fifth of the way to the new value each frame: from 0.020 with a delta of 0.030 it
    // becomes 0.022. The first two frames take the delta itself, since the first one is 0 and
    // would drag the average down.
    Time::smoothDeltaTime =
        Time::frameCount <= 2
            ? Time::deltaTime
            : Time::smoothDeltaTime + (Time::deltaTime - Time::smoothDeltaTime) * 0.2f;
    Time::time += scaled;
    Time::unscaledTime += udt;
    Time::realtimeSinceStartup += udt;

    for (auto& s : subsystems_) s->beginFrame();           // 2. input
    for (auto& s : subsystems_) s->afterInput();           // 3. finished async load
    runStarts();                                           // 4.
    runFixedSteps();                                       // 5.
    for (auto& s : subsystems_) s->pointerEvents();        // 6.
    dispatch(kUpdate, [](Behaviour* b) { b->Update(); });  // 7.
    scheduler_->resumeFrameWaits();                        // 8.
    runInvokes();
    for (auto& s : subsystems_) s->animate();                // 9.
    for (auto& s : subsystems_) s->navigate();               // 10.
    dispatch(kLate, [](Behaviour* b) { b->LateUpdate(); });  // 11.
    for (auto& s : subsystems_) s->render();                 // 12.
    runGUI();                                                // 13.
    scheduler_->resumeEndOfFrame();                          // 14.
    for (auto& h : endFrameHooks_) h();
    processDestroyQueue();                      // 15.
    for (auto& s : subsystems_) s->endFrame();  // 16. pending scene load
}

// Runs at least one frame, even for 0 seconds. The first frame of a runtime adds no time, so
// runFor(1) on a new one with frames of 0.5 s takes three ticks: 0, 0.5 and 1.0. The small
// tolerance keeps rounding in the sum from adding another frame.
void Runtime::runFor(double seconds) {
    double end = Time::unscaledTime + seconds;
    do tick();
    while (Time::unscaledTime + 1e-9 < end);
}

void Runtime::runFrames(int frames) {
    for (int i = 0; i < frames; ++i) tick();
}

void Runtime::runStarts() {
    std::vector<ObjectId> queue;  // handles: a queued behaviour may be destroyed before its Start
    // Swapped out first, so a behaviour enabled during a Start is queued for the next frame
    // instead of growing the list being walked.
    queue.swap(startQueue_);
    for (ObjectId id : queue) {
        auto* b = static_cast<Behaviour*>(Object::resolve(id));
        // Being disabled and enabled again before Start leaves two entries, and started_ skips the
        // second. A behaviour that is disabled now is dropped here; enabling it later queues it
        // again.
        if (!b || b->started_ || !b->onEnableCalled_) continue;
        // Set before the call: if Start disables and re-enables its own behaviour, enableComponent
        // must put it in the lists and not queue another Start.
        b->started_ = true;
        {
            detail::ComponentScope scope(b);
            b->Start();
        }
        if (b->onEnableCalled_) addToLists(b);
    }
}

void Runtime::runFixedSteps() {
    fixedAccumulator_ += Time::deltaTime;
    float frameDelta = Time::deltaTime;
    // Time left over carries to the next frame: with a step of 0.02 and 0.05 gathered, two steps
    // run and 0.01 stays. The 1e-7 lets a step run when rounding leaves the sum just short, and
    // the test for a positive step prevents an endless loop.
    while (fixedAccumulator_ + 1e-7 >= Time::fixedDeltaTime && Time::fixedDeltaTime > 0) {
        fixedAccumulator_ -= Time::fixedDeltaTime;
        Time::inFixedStep = true;
        Time::fixedTime += Time::fixedDeltaTime;
        // Hooks in a fixed step see the step length as deltaTime. The frame's own value is put
        // back after each step, because Update and later phases read it.
        Time::deltaTime = Time::fixedDeltaTime;
        dispatch(kFixed, [](Behaviour* b) { b->FixedUpdate(); });
        for (auto& s : subsystems_) s->fixedStep();
        for (auto& h : fixedHooks_) h();
        scheduler_->resumeFixedStep();
        Time::inFixedStep = false;
        Time::deltaTime = frameDelta;
    }
}

template <class F>
void Runtime::dispatch(int list, F&& call) {
    auto& v = lists_[list];
    const size_t n = v.size();  // behaviours added meanwhile wait for the next frame
    Component* outer = detail::gCurrentComponent;
    // Goes by index because a hook may append to the list and move its storage. A behaviour
    // disabled during the loop becomes a null slot; if it is enabled again it lands past n and is
    // not called twice.
    for (size_t i = 0; i < n; ++i) {
        // With many behaviours each call misses the cache on its object: fetch ahead.
        if (i + kDispatchAhead < n) __builtin_prefetch(v[i + kDispatchAhead]);
        Behaviour* b = v[i];
        if (!b) continue;
        detail::gCurrentComponent = b;  // nested scopes restore it, so one store per call
        call(b);
    }
    detail::gCurrentComponent = outer;
    if (!listDirty_[list]) return;
    // Closes the gaps once the loop is over, keeping the order and updating the stored slots: [A,
    // null, C] becomes [A, C] and C's slot goes from 2 to 1.
    size_t w = 0;
    for (size_t i = 0; i < v.size(); ++i) {
        if (!v[i]) continue;
        v[i]->listSlot_[list] = int(w);
        v[w++] = v[i];
    }
    v.resize(w);
    listDirty_[list] = false;
}

void Runtime::runGUI() {
    if (lists_[kGUI].empty()) return;
    // Each OnGUI runs twice per frame, once per pass, so it must not assume one call per frame.
    // guiPass_ is -1 outside the passes.
    for (int pass = 0; pass < 2; ++pass) {
        guiPass_ = pass;
        for (auto& s : subsystems_) s->beginGUIPass(pass);
        dispatch(kGUI, [](Behaviour* b) { b->OnGUI(); });
        for (auto& s : subsystems_) s->endGUIPass(pass);
    }
    guiPass_ = -1;
}

// ---------------------------------------------------------------- delayed calls

void Runtime::invoke(Behaviour* target, std::string_view op, double delay, double repeat) {
    // The name is looked up now, so an unknown operation is reported at the call to invoke and not
    // when it would fall due.
    const OpInfo* found = findOperation(target, op);
    if (!found) {
        Log::error("Invoke: " + target->type().name + " on '" + target->name() +
                   "' has no operation '" + std::string(op) + "'");
        return;
    }
    uint32_t slot = allocateCall();
    // Taken only after allocateCall, which may grow calls_ and move its elements.
    DelayedCall& d = calls_[slot];
    d.target = target;
    d.targetId = target->id();
    d.op = found;
    d.repeat = repeat;
    d.order = invokeOrder_++;
    // Newest first in the target's chain.
    d.prev = 0;
    d.next = chainOf(target);
    if (d.next) calls_[d.next].prev = slot;
    target->invokes_ = slot;
    callQueue_.push(Time::time, std::max(0.0, delay), d.order, slot, d.generation);
}

// Slot 0 means "none", both at the end of a target's chain and at the end of the free list. Free
// slots are linked through next, the same field that links live calls.
uint32_t Runtime::allocateCall() {
    uint32_t slot = freeCall_;
    if (slot) {
        freeCall_ = calls_[slot].next;
    } else {
        slot = uint32_t(calls_.size());
        calls_.emplace_back();
    }
    calls_[slot].alive = true;
    return slot;
}

// Unchains the call from its target and frees the slot; its queue entry goes stale.
void Runtime::releaseCall(uint32_t slot) {
    DelayedCall& d = calls_[slot];
    if (d.prev)
        calls_[d.prev].next = d.next;
    else
        d.target->invokes_ = d.next;
    if (d.next) calls_[d.next].prev = d.prev;
    d.alive = false;
    d.target = nullptr;
    d.op = nullptr;
    // Makes the entry still in callQueue_ stale: one pushed with generation 3 no longer matches
    // once the slot is at 4, even after the slot is reused.
    ++d.generation;
    d.next = freeCall_;
    freeCall_ = slot;
}

bool Runtime::callCurrent(const TimerQueue::Entry& e) const {
    const DelayedCall& d = calls_[e.index];
    return d.alive && d.generation == e.generation;
}

// The first of the behaviour's calls. A chain left from a runtime that is gone (a template's
// behaviour outlives its runtime) is not ours to walk.
uint32_t Runtime::chainOf(const Behaviour* target) const {
    uint32_t slot = target->invokes_;
    bool ours = slot < calls_.size() && calls_[slot].alive && calls_[slot].targetId == target->id();
    return ours ? slot : 0;
}

void Runtime::cancelInvoke(Behaviour* target, std::string_view op) {
    uint32_t slot = chainOf(target);
    // Drops a stale chain head, so releaseCall never relinks into slots that belong to others.
    target->invokes_ = slot;
    while (slot) {
        // Read before the release, which reuses next for the free list. An empty op cancels all
        // calls of the target.
        uint32_t next = calls_[slot].next;
        if (op.empty() || calls_[slot].op->name == op) releaseCall(slot);
        slot = next;
    }
}

// A one-shot call is released before it runs, so it is not reported from inside its own operation;
// a repeating one is.
bool Runtime::isInvoking(const Behaviour* target, std::string_view op) const {
    for (uint32_t slot = chainOf(target); slot; slot = calls_[slot].next)
        if (op.empty() || calls_[slot].op->name == op) return true;
    return false;
}

void Runtime::runInvokes() {
    // The batch is every call due now, by due time and then order of scheduling; calls that
    // the batch schedules wait for the next frame.
    const double now = Time::time + Time::kEpsilon;
    dueCalls_.clear();
    TimerQueue::Entry e;
    while (callQueue_.popDue(now, e))
        if (callCurrent(e)) dueCalls_.push_back(e);
    // Repeating calls are scheduled again before any call runs, keeping their first order.
    for (const TimerQueue::Entry& due : dueCalls_) {
        const DelayedCall& d = calls_[due.index];
        if (d.repeat <= 0) continue;
        // Missed repeats are skipped, not caught up. Due at 2 with a repeat of 1 and the time now
        // 4.5, this gives 3 periods, so the next is due at 5. The 1e-9 moves an exact multiple on
        // to the following period, and the minimum of 1 covers a call taken slightly early through
        // kEpsilon.
        double periods = std::max(1.0, std::ceil((Time::time - due.due) / d.repeat + 1e-9));
        callQueue_.push(due.due, d.repeat * periods, d.order, due.index, due.generation);
    }
    constexpr size_t kAhead = 4;  // thousands may come due at once: fetch the next targets
    for (size_t i = 0; i < dueCalls_.size(); ++i) {
        if (i + kAhead < dueCalls_.size())
            __builtin_prefetch(calls_[dueCalls_[i + kAhead].index].target);
        const TimerQueue::Entry& due = dueCalls_[i];
        if (!callCurrent(due)) continue;  // cancelled by an earlier call of this batch
        DelayedCall& d = calls_[due.index];
        // Copied out because releaseCall clears both fields, and the operation may schedule calls
        // that move calls_.
        Behaviour* target = d.target;
        const OpInfo* op = d.op;
        // Freed before the operation runs, so an operation that cancels its own name and schedules
        // itself again meets no leftover of this call.
        if (d.repeat <= 0) releaseCall(due.index);
        detail::ComponentScope scope(target);
        op->call(target, {});
    }
}

// ---------------------------------------------------------------- objects

void Runtime::registerObject(GameObject* go) {
    go->registered_ = true;
    go->runtimeSlot_ = objects_.size();
    go->sceneId_ = activeSceneId_;
    // The creation number is the key in both indexes, so they iterate in order of creation, and it
    // stays the same when the tag or name changes.
    go->creationOrder_ = ++creations_;
    objects_.push_back(go);
    byTag_[go->tag_].emplace(go->creationOrder_, go);
    byName_[go->name_].emplace(go->creationOrder_, go);
    // While a tree is being built no hook runs; activateBuilt sets the flags and wakes the objects
    // afterwards.
    if (!building_) {
        go->activeInHierarchy_ =
            go->activeSelf_ && (!go->transform_->parent() ||
                                go->transform_->parent()->gameObject()->activeInHierarchy_);
        if (go->activeInHierarchy_) awakeAndEnable(go);
    }
}

namespace {
GameObject* firstActive(
    const std::unordered_map<std::string, std::map<uint64_t, GameObject*>>& index,
    std::string_view key) {
    auto it = index.find(std::string(key));
    if (it == index.end()) return nullptr;
    for (auto& [order, go] : it->second)
        if (go->activeInHierarchy() && !go->destroying()) return go;  // first created wins
    return nullptr;
}
}  // namespace

GameObject* Runtime::findByName(std::string_view name) const {
    return firstActive(byName_, name);
}
GameObject* Runtime::firstActiveWithTag(std::string_view tag) const {
    return firstActive(byTag_, tag);
}

// Unlike firstActiveWithTag, this also returns inactive objects and those waiting to be destroyed,
// in order of creation.
std::vector<GameObject*> Runtime::withTag(std::string_view tag) const {
    std::vector<GameObject*> out;
    auto it = byTag_.find(std::string(tag));
    if (it != byTag_.end())
        for (auto& [order, go] : it->second) out.push_back(go);
    return out;
}

std::vector<GameObject*> Runtime::roots() const {
    std::vector<GameObject*> out;
    // Destroyed objects leave null slots until flushDestroyed runs, hence the check.
    for (GameObject* go : objects_)
        if (go && !go->transform()->parent()) out.push_back(go);
    return out;
}

// Expects go to carry the new tag already; the old one is needed to find the entry to remove.
void Runtime::tagChanged(GameObject* go, const std::string& oldTag) {
    byTag_[oldTag].erase(go->creationOrder_);
    byTag_[go->tag_].emplace(go->creationOrder_, go);
}

void Runtime::nameChanged(GameObject* go, const std::string& oldName) {
    byName_[oldName].erase(go->creationOrder_);
    byName_[go->name_].emplace(go->creationOrder_, go);
}

void Runtime::componentAdded(Component* c) {
    GameObject* go = c->gameObject();
    // On an inactive object nothing happens yet: awakeAndEnable wakes the component when the
    // object becomes active.
    if (building_ || !go->activeInHierarchy_) return;
    Behaviour* b = asBehaviour(c);
    if (!b) return;
    c->awoken_ = true;
    {
        detail::ComponentScope scope(b);
        b->Awake();
    }
    if (b->enabled_ && go->activeInHierarchy_ && !b->destroyed_) enableComponent(b);
}

// The list must hold parents before their children, since each flag is worked out from the
// parent's. All flags are set before the first hook, so an Awake can look at any object of the new
// tree.
void Runtime::activateBuilt(const std::vector<GameObject*>& built) {
    for (GameObject* go : built) {
        Transform* p = go->transform_->parent();
        go->activeInHierarchy_ = go->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    }
    for (GameObject* go : built)
        if (go->activeInHierarchy_) awakeAndEnable(go);
}

void Runtime::awakeAndEnable(GameObject* go) {
    // Ids, because a hook may add or remove components while this runs. The conditions are tested
    // again for each one, as an earlier hook may have switched the object off.
    std::vector<ObjectId> ids;
    for (auto& c : go->components_) ids.push_back(c->id());
    for (ObjectId id : ids) {
        auto* b = dynamic_cast<Behaviour*>(Object::resolve(id));
        if (!b || b->destroyed_ || !go->activeInHierarchy_) continue;
        // Awake runs for disabled behaviours too, as long as the object is active; only OnEnable
        // waits for enabled_.
        if (!b->awoken_) {
            b->awoken_ = true;
            detail::ComponentScope scope(b);
            b->Awake();
        }
        if (b->enabled_ && go->activeInHierarchy_ && !b->onEnableCalled_) enableComponent(b);
    }
}

void Runtime::enableComponent(Behaviour* b) {
    // Set before the hook, because disableComponent ignores a behaviour without this flag and a
    // disable from inside OnEnable would be lost.
    b->onEnableCalled_ = true;
    {
        detail::ComponentScope scope(b);
        b->OnEnable();
    }
    if (!b->onEnableCalled_) return;  // disabled again inside OnEnable
    if (b->started_)
        addToLists(b);
    else
        startQueue_.push_back(b->id());
}

void Runtime::disableComponent(Behaviour* b) {
    // Pairs each OnDisable with an earlier OnEnable, so calling this for a behaviour that is
    // already off does nothing.
    if (!b->onEnableCalled_) return;
    b->onEnableCalled_ = false;
    removeFromLists(b);
    detail::ComponentScope scope(b);
    b->OnDisable();
}

void Runtime::behaviourEnabledChanged(Behaviour* b) {
    GameObject* go = b->gameObject();
    if (!go || !go->registered_ || building_ || !go->activeInHierarchy_ || b->destroyed_) return;
    if (b->enabled_) {
        // Reached when, for example, an earlier component's Awake enables this one before
        // awakeAndEnable gets to it. The flags set here make awakeAndEnable pass over it later.
        if (!b->awoken_) {
            b->awoken_ = true;
            detail::ComponentScope scope(b);
            b->Awake();
        }
        if (b->enabled_ && !b->onEnableCalled_) enableComponent(b);
    } else {
        disableComponent(b);
    }
}

void Runtime::addToLists(Behaviour* b) {
    unsigned hooks = b->type().hooks;
    for (int k = 0; k < 4; ++k) {
        // Lists only the hooks the type overrides. A slot of 0 or more means it is already listed,
        // so adding twice is harmless.
        if (!(hooks & kListBits[k]) || b->listSlot_[k] >= 0) continue;
        b->listSlot_[k] = int(lists_[k].size());
        lists_[k].push_back(b);
    }
}

void Runtime::removeFromLists(Behaviour* b) {
    for (int k = 0; k < 4; ++k) {
        int slot = b->listSlot_[k];
        if (slot < 0) continue;
        // Nulled and not erased: a dispatch may be walking this list, and the stored slots of the
        // other behaviours must stay valid.
        lists_[k][size_t(slot)] = nullptr;
        b->listSlot_[k] = -1;
        listDirty_[k] = true;
    }
}

void Runtime::objectActivationChanged(GameObject* root, bool) {
    if (building_) return;
    Transform* p = root->transform_->parent();
    bool now = root->activeSelf_ && (!p || p->gameObject()->activeInHierarchy_);
    if (now == root->activeInHierarchy_) return;
    // Flags first, so every hook sees the whole tree in its new state.
    std::vector<GameObject*> changed;
    auto mark = [&](auto&& self, GameObject* go, bool parentActive) -> void {
        bool a = go->activeSelf_ && parentActive;
        // Stops where nothing changes. If the root is switched on but a child is off by itself,
        // the child and everything below it stay off and get no hooks.
        if (a == go->activeInHierarchy_) return;
        go->activeInHierarchy_ = a;
        changed.push_back(go);
        for (Transform* t : go->transform_->children()) self(self, t->gameObject(), a);
    };
    mark(mark, root, p ? p->gameObject()->activeInHierarchy_ : true);
    std::vector<ObjectId> ids;
    for (GameObject* go : changed) ids.push_back(go->id());
    for (ObjectId id : ids) {
        auto* go = static_cast<GameObject*>(Object::resolve(id));
        if (!go) continue;
        // An earlier hook may have switched an object back, so each is handled only if its flag
        // still matches the change being announced.
        if (now && go->activeInHierarchy_) awakeAndEnable(go);
        if (!now && !go->activeInHierarchy_) deactivateTree(go);
    }
}

// Handles just the components of this one object; objects below it come from the caller's list of
// changed objects.
void Runtime::deactivateTree(GameObject* go) {
    std::vector<ObjectId> ids;
    for (auto& c : go->components_) ids.push_back(c->id());
    for (ObjectId id : ids) {
        auto* b = dynamic_cast<Behaviour*>(Object::resolve(id));
        if (!b) continue;
        disableComponent(b);
        scheduler_->stopAll(b);  // deactivation ends sequences; disabling alone does not
    }
}

void Runtime::keep(GameObject* go) {
    GameObject* root = go->transform_->root()->gameObject();
    if (root != go)
        Log::warning("DontDestroyOnLoad only works for root objects; keeping the root '" +
                     root->name() + "' of '" + go->name() + "'");
    // The mark goes on the root because unloadScene looks at roots only, and children share their
    // root's fate.
    root->kept_ = true;
}

// ---------------------------------------------------------------- destruction

void Runtime::scheduleDestroy(Object* target, double delay) {
    if (auto* go = dynamic_cast<GameObject*>(target)) {
        if (go->isTemplate_) {
            Log::error("Destroy: '" + go->name() + "' is a template and cannot be destroyed");
            return;
        }
        // Marks the whole tree at once, so lookups by name or tag skip it for the rest of the
        // frame. With a delay it stays findable until it is destroyed.
        if (delay <= 0) forTree(go, [](GameObject* g) { g->destroying_ = true; });
    }
    if (dynamic_cast<Transform*>(target)) {
        Log::error("Destroy: a Transform cannot be destroyed; destroy its object instead");
        return;
    }
    destroyQueue_.push_back({target->id(), Time::time + std::max(0.0, delay)});
}

void Runtime::processDestroyQueue() {
    if (destroyQueue_.empty()) return;
    std::vector<PendingDestroy> now;
    std::vector<PendingDestroy> later;
    for (auto& d : destroyQueue_) (d.at <= Time::time + Time::kEpsilon ? now : later).push_back(d);
    // Put back before anything is destroyed, so a Destroy called from an OnDestroy joins the queue
    // and is handled in a later frame.
    destroyQueue_.swap(later);
    for (auto& d : now)
        if (Object* o = Object::resolve(d.target)) destroyImmediate(o);
    flushDestroyed();
}

// Closes the null slots in objects_ without changing the order and renumbers runtimeSlot_, which
// destroyObjectNow uses to find an object's slot.
void Runtime::flushDestroyed() {
    size_t w = 0;
    for (size_t i = 0; i < objects_.size(); ++i) {
        if (!objects_[i]) continue;
        objects_[i]->runtimeSlot_ = w;
        objects_[w++] = objects_[i];
    }
    objects_.resize(w);
}

void Runtime::destroyImmediate(Object* target) {
    if (auto* go = dynamic_cast<GameObject*>(target))
        destroyObjectNow(go);
    else if (auto* c = dynamic_cast<Component*>(target))
        destroyComponentNow(c);
}

void Runtime::destroyComponentNow(Component* c) {
    if (c->destroyed_ || dynamic_cast<Transform*>(c)) return;
    // Set first, so a second destroy of this component from one of the hooks below returns at
    // once.
    c->destroyed_ = true;
    if (auto* b = asBehaviour(c)) {
        disableComponent(b);
        scheduler_->stopAll(b);
        cancelInvoke(b, "");
        // OnDestroy is owed only to behaviours that had their Awake; one on an object that was
        // never active gets neither.
        if (b->awoken_) {
            detail::ComponentScope scope(b);
            b->OnDestroy();
        }
    }
    GameObject* go = c->gameObject();
    auto& v = go->components_;
    // Searched for only now, since the hooks above may have shifted the list.
    auto it = std::find_if(v.begin(), v.end(), [&](auto& p) { return p.get() == c; });
    if (it != v.end()) v.erase(it);
    go->componentRemoved();
}

void Runtime::destroyObjectNow(GameObject* go) {
    if (!go->registered_) return;
    // Children first, so every OnDestroy still finds its parents in place.
    std::vector<ObjectId> kids;
    for (Transform* t : go->transform_->children()) kids.push_back(t->gameObject()->id());
    for (ObjectId id : kids)
        if (auto* kid = static_cast<GameObject*>(Object::resolve(id))) destroyObjectNow(kid);
    go->destroying_ = true;
    // Every behaviour of the object is disabled and its sequences stopped before the first
    // OnDestroy, so OnDisable comes before OnDestroy across the whole object.
    for (auto& c : go->components_) {
        auto* b = asBehaviour(c.get());
        if (!b) continue;
        disableComponent(b);
        scheduler_->stopAll(b);
    }
    for (auto& c : go->components_) {
        c->destroyed_ = true;
        auto* b = asBehaviour(c.get());
        if (b && b->awoken_) {
            detail::ComponentScope scope(b);
            b->OnDestroy();
        }
    }
    for (auto& s : subsystems_) s->objectDestroyed(go);
    go->transform_->SetParent(nullptr, true);
    // Needs the tag, name and creation number, so it has to come before the delete.
    unindex(go);
    // Left as a gap so the slots of other objects stay valid; callers run flushDestroyed once the
    // batch is done.
    objects_[go->runtimeSlot_] = nullptr;
    go->registered_ = false;
    delete go;
}

void Runtime::unindex(GameObject* go) {
    byTag_[go->tag_].erase(go->creationOrder_);
    byName_[go->name_].erase(go->creationOrder_);
}

void Runtime::unloadScene(int sceneId) {
    // Handles: an OnDestroy may destroy another root meanwhile.
    std::vector<ObjectId> doomed;
    for (GameObject* go : roots())
        if (go->sceneId_ == sceneId && !go->kept_) doomed.push_back(go->id());
    for (ObjectId id : doomed)
        if (auto* go = static_cast<GameObject*>(Object::resolve(id))) destroyObjectNow(go);
    flushDestroyed();
}

void Runtime::clear() {
    clearing_ = true;
    std::vector<ObjectId> all;
    // Takes all roots, including those marked as kept.
    for (GameObject* go : roots()) all.push_back(go->id());
    for (ObjectId id : all)
        if (auto* go = static_cast<GameObject*>(Object::resolve(id))) destroyObjectNow(go);
    flushDestroyed();
    destroyQueue_.clear();
    // Keeps slot 0, which stands for "none"; the free list is emptied with it because its slots no
    // longer exist.
    calls_.resize(1);
    freeCall_ = 0;
    callQueue_.clear();
    startQueue_.clear();
    clearing_ = false;
}

}  // namespace engine
