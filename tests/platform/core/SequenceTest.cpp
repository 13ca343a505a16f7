// Timed sequences against a fixed-step timeline, and delayed calls by name.
#include <gtest/gtest.h>

#include <map>

#include "platform/core/Engine.h"
#include "platform/core/RuntimeInternal.h"

using namespace engine;

namespace {
// One log for all the tests here; both fixtures clear it in SetUp, or entries from the test before
// would break the exact comparisons.
std::vector<std::string> steps;
// The frame number is part of the entry, so comparing the log checks order and timing at once:
// "begin" in frame 1 becomes "begin@1".
void step(std::string s) {
    steps.push_back(s + "@" + std::to_string(Time::frameCount));
}

class Seq : public Behaviour {
public:
    float delay = 0.5f;
    int ticks = 0;
    Co Waits() {
        step("begin");
        co_await engine::wait(delay);
        step("after");
    }
    Co Zero() {
        step("zero0");
        co_await engine::wait(0);
        step("zero1");
    }
    Co Child() {
        step("child0");
        co_await nextFrame();
        step("child1");
    }
    Co Parent() {
        step("parent0");
        // The child's end resumes the parent at once, so "child1" and "parent1" carry the same
        // frame number.
        co_await Child();
        step("parent1");
    }
    Co Loop() {
        for (;;) {
            ++ticks;
            co_await nextFrame();
        }
    }
    Co AtEnd() {
        co_await endOfFrame();
        step("end");
    }
    Co Fixed() {
        co_await fixedStep();
        step("fixed");
    }
    Co Until() {
        // The condition reads the counter that Loop advances on the same component, so this
        // sequence ends only if Loop runs beside it.
        co_await waitUntil([this] { return ticks >= 3; });
        step("until");
    }
    Co Real() {
        co_await waitRealtime(0.5);
        step("real");
    }
    void Ping() { step("ping"); }
    // Starting or invoking by name finds only what is listed in OPS; the other sequences are
    // started by passing them directly.
    ENGINE_REFLECT(Seq, FIELDS(delay, ticks), OPS(Waits, Loop, Ping))
};

class Sequences : public ::testing::Test {
protected:
    void SetUp() override { steps.clear(); }
    // Made on first use, so a test can tick first and have the object appear in frame 1. The
    // pointer is not reset when the object is destroyed, so a test must not call this afterwards.
    Seq* seq() {
        if (!seq_) seq_ = GameObject::Create("s")->AddComponent<Seq>();
        return seq_;
    }
    Runtime rt;  // 60 frames a second
    Seq* seq_ = nullptr;
};
using Strings = std::vector<std::string>;
}  // namespace

// A loop of next-frame waits takes one step in the frame it begins, wherever it begins.
enum class Hook { Start, FixedUpdate, Update, LateUpdate, EndOfFrame };

// Starts its loop once, from one chosen point of the frame. Each callback offers its own hook to
// begin(), which acts on the matching one only. EndOfFrame has no callback here, so the test calls
// begin() from outside. The member steps counts loop passes and hides the log of the same name.
class LoopStarter : public Behaviour {
public:
    Hook from = Hook::Update;
    int steps = 0;
    bool begun = false;
    Co Loop() {
        for (;;) {
            ++steps;
            co_await nextFrame();
        }
    }
    void begin(Hook where) {
        // Callbacks such as Update come round again in later frames; without begun each would
        // start another loop and the count would grow too fast.
        if (where != from || begun) return;
        begun = true;
        StartCoroutine(Loop());
    }
    void Start() override { begin(Hook::Start); }
    void FixedUpdate() override { begin(Hook::FixedUpdate); }
    void Update() override { begin(Hook::Update); }
    void LateUpdate() override { begin(Hook::LateUpdate); }
    ENGINE_REFLECT(LoopStarter)
};

TEST_F(Sequences, ANextFrameWaitResumesInTheNextFrameWhereverItBegan) {
    for (Hook from :
         {Hook::Start, Hook::FixedUpdate, Hook::Update, Hook::LateUpdate, Hook::EndOfFrame}) {
        SCOPED_TRACE(int(from));
        auto* starter = GameObject::Create("starter")->AddComponent<LoopStarter>();
        starter->from = from;
        ObjectId id = starter->id();
        // The callback keeps the id rather than the pointer, so it does nothing if the object has
        // gone by the time it runs.
        if (from == Hook::EndOfFrame)
            rt.onEndOfFrame([id] {
                if (auto* s = dynamic_cast<LoopStarter*>(Object::resolve(id)))
                    s->begin(Hook::EndOfFrame);
            });
        while (!starter->begun) rt.tick();
        // The pass made on starting is the only one allowed in this frame. A count of 2 would mean
        // that a later phase of the same frame had already resumed the wait.
        EXPECT_EQ(starter->steps, 1) << "a second step in the frame it began";
        rt.tick();
        EXPECT_EQ(starter->steps, 2);
        Destroy(starter->gameObject());
        rt.tick();
    }
}

TEST_F(Sequences, RunsSynchronouslyToFirstWaitAndResumesOnTime) {
    rt.tick();  // frame 1, time 0
    seq()->StartCoroutine(seq()->Waits());
    EXPECT_EQ(steps, (Strings{"begin@1"}));
    rt.runFrames(29);  // frame 30: time 29/60 < 0.5
    EXPECT_EQ(steps.size(), 1u);
    rt.tick();  // frame 31: time 0.5
    EXPECT_EQ(steps.back(), "after@31");
}

TEST_F(Sequences, WaitOfZeroResumesNextFrame) {
    rt.tick();
    seq()->StartCoroutine(seq()->Zero());
    rt.tick();
    EXPECT_EQ(steps, (Strings{"zero0@1", "zero1@2"}));
}

TEST_F(Sequences, ScaledWaitsStretchWithTimeScaleAndRealtimeDoesNot) {
    rt.tick();
    Time::timeScale = 0.5f;
    seq()->StartCoroutine(seq()->Waits());  // 0.5 s of game time = 1 s of real time
    seq()->StartCoroutine(seq()->Real());
    // Frame f is at real time (f - 1)/60. The unscaled 0.5 s ends in frame 31, while at half speed
    // the scaled one needs 60 frames and ends in frame 61. This run stops in between, at frame 46.
    rt.runFor(0.75);
    EXPECT_EQ(steps, (Strings{"begin@1", "real@31"}));
    rt.runFor(0.3);
    EXPECT_EQ(steps.back(), "after@61");
}

TEST_F(Sequences, NestedSequenceRunsToItsEndBeforeTheParentGoesOn) {
    rt.tick();
    seq()->StartCoroutine(seq()->Parent());
    rt.tick();
    EXPECT_EQ(steps, (Strings{"parent0@1", "child0@1", "child1@2", "parent1@2"}));
}

TEST_F(Sequences, StopByNameByHandleAndAll) {
    rt.tick();
    Coroutine looping = seq()->StartCoroutine("Loop");
    seq()->StartCoroutine("Waits");
    rt.runFrames(2);
    // Starting makes the first tick at once in frame 1, and frames 2 and 3 add one each.
    EXPECT_EQ(seq()->ticks, 3);
    seq()->StopCoroutine("Loop");
    rt.runFrames(2);
    EXPECT_EQ(seq()->ticks, 3);
    seq()->StopCoroutine(looping);  // stale handle: harmless
    seq()->StopAllCoroutines();
    // A full second is well past the 0.5 s wait, so "after" would be in the log had the sequence
    // survived.
    rt.runFor(1);
    EXPECT_EQ(steps, (Strings{"begin@1"}));
    EXPECT_EQ(RuntimeInternal::scheduler(rt).liveCount(), 0u);
}

TEST_F(Sequences, DeactivationStopsButDisablingDoesNot) {
    rt.tick();
    seq()->StartCoroutine(seq()->Loop());
    seq()->setEnabled(false);
    rt.runFrames(2);
    EXPECT_EQ(seq()->ticks, 3);
    seq()->gameObject()->SetActive(false);
    rt.runFrames(2);
    EXPECT_EQ(seq()->ticks, 3);
    EXPECT_EQ(RuntimeInternal::scheduler(rt).liveCount(), 0u);
    LogCapture log;
    EXPECT_FALSE(seq()->StartCoroutine(seq()->Loop()));  // an inactive object starts nothing
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

TEST_F(Sequences, DestroyingTheOwnerEndsItsSequences) {
    rt.tick();
    seq()->StartCoroutine(seq()->Loop());
    Destroy(seq()->gameObject());
    rt.runFrames(3);
    // The loop never returns by itself, so the count reaches zero only if the owner's end removes
    // it.
    EXPECT_EQ(RuntimeInternal::scheduler(rt).liveCount(), 0u);
}

TEST_F(Sequences, EndOfFrameFixedStepAndWaitUntil) {
    rt.tick();
    seq()->StartCoroutine(seq()->AtEnd());
    seq()->StartCoroutine(seq()->Loop());
    seq()->StartCoroutine(seq()->Until());
    EXPECT_EQ(steps, Strings{});
    rt.tick();  // frame 1 has no time, so the first fixed step is in frame 2
    seq()->StartCoroutine(seq()->Fixed());
    rt.runFrames(2);
    // Loop ticks in frames 1, 2 and 3, so the condition first holds in frame 3. The fixed step of
    // that frame comes before the check, hence the order of the last two entries.
    EXPECT_EQ(steps, (Strings{"end@2", "fixed@3", "until@3"}));
}

TEST_F(Sequences, InvokeCallsByNameAfterTheDelayAndSurvivesStopAll) {
    rt.tick();
    seq()->Invoke("Ping", 0.25f);
    seq()->StopAllCoroutines();
    EXPECT_TRUE(seq()->IsInvoking("Ping"));
    rt.runFor(0.3);
    // 0.25 s is 15 frames after frame 1.
    EXPECT_EQ(steps, (Strings{"ping@16"}));
    seq()->InvokeRepeating("Ping", 0.1f, 0.1f);
    rt.runFor(0.35);
    // Repeats at 0.1, 0.2 and 0.3 s fall within the 0.35 s, and with the earlier single call that
    // makes four.
    EXPECT_EQ(steps.size(), 4u);
    seq()->CancelInvoke("Ping");
    rt.runFor(0.5);
    EXPECT_EQ(steps.size(), 4u);
    LogCapture log;
    seq()->Invoke("Nope", 0);
    EXPECT_EQ(log.texts(LogLevel::Error), (Strings{"Invoke: Seq on 's' has no operation 'Nope'"}));
}

TEST_F(Sequences, ReferencesHeldByASequenceEmptyWhenTheTargetGoes) {
    struct Watch : Behaviour {};
    rt.tick();
    Ref<GameObject> target = GameObject::Create("target");
    bool sawEmpty = false;
    // The sequence reads its captures through the lambda object, so the lambda must stay alive
    // until the sequence ends. A named local does; a temporary called on the spot would be gone at
    // the first wait.
    auto watcher = [&]() -> Co {
        co_await engine::wait(0.1);
        sawEmpty = !target;
    };
    seq()->StartCoroutine(watcher());
    Destroy(target.get());
    rt.runFor(0.2);
    EXPECT_TRUE(sawEmpty);
}

namespace {
// Delayed calls on a clock of quarter seconds, exact in binary, so that due times tie exactly.
class Calls : public Behaviour {
public:
    std::string label;
    int frame = 0;  // in this frame's Update, schedule "B" after half a second
    void A() { step(label + "A"); }
    void B() { step(label + "B"); }
    // Cancels from inside a running call, so the list of pending calls changes while the due ones
    // are being worked through.
    void CancelAll() {
        step(label + "cancel");
        CancelInvoke();
    }
    void Update() override {
        // The default of 0 matches no frame, since the first tick is frame 1.
        if (Time::frameCount == frame) Invoke("B", 0.5f);
    }
    ENGINE_REFLECT(Calls, FIELDS(label, frame), OPS(A, B, CancelAll))
};

struct QuarterClock : ::testing::Test {
    void SetUp() override { steps.clear(); }
    Calls* make(std::string label) {
        auto* c = GameObject::Create(label)->AddComponent<Calls>();
        // The label is moved only after it has named the object; the other way round the object
        // could lose its name.
        c->label = std::move(label);
        return c;
    }
    // Frame f is at (f - 1) * 0.25 s, so a call due at 0.5 s runs in frame 3.
    Runtime rt{RuntimeOptions{0.25}};
};
}  // namespace

TEST_F(QuarterClock, CallsDueTogetherRunByDueTimeThenOrderOfScheduling) {
    rt.tick();  // frame 1, time 0
    Calls* x = make("x");
    Calls* y = make("y");
    x->InvokeRepeating("A", 0.5f, 0.5f);  // 0.5, 1.0, 1.5 ...
    y->frame = 3;                         // at 0.5, y's "B" for 1.0: after x's repeat by order
    y->Invoke("A", 0.75f);
    x->Invoke("B", 0.75f);
    rt.runFrames(4);  // to time 1.0
    // The repeat would next be due at 1.5 s, in frame 7, which the four frames below reach.
    x->CancelInvoke();
    rt.runFrames(4);
    EXPECT_EQ(steps, (Strings{"xA@3", "yA@4", "xB@4", "xA@5", "yB@5"}));
}

TEST_F(QuarterClock, ACallCancelledByAnEarlierOneOfTheSameFrameDoesNotRun) {
    rt.tick();
    Calls* c = make("c");
    c->Invoke("CancelAll", 0.5f);
    c->Invoke("A", 0.5f);
    c->InvokeRepeating("B", 0.5f, 0.5f);
    rt.runFrames(4);
    // All three are due at 0.5 s and the cancel was scheduled first, so it removes the other two
    // before their turn.
    EXPECT_EQ(steps, (Strings{"ccancel@3"}));
    EXPECT_FALSE(c->IsInvoking(""));
}

// Many behaviours waiting for calls, half of them destroyed and new ones made into the freed
// places: each call still runs once, at its time, and none for a behaviour that is gone.
TEST_F(QuarterClock, TeardownWithManyPendingCallsLeavesTheRestExact) {
    rt.tick();
    std::vector<Calls*> first;
    for (int i = 0; i < 400; ++i) {
        first.push_back(make("f"));
        first.back()->Invoke("A", 1);
        if (i % 3 == 0) first.back()->InvokeRepeating("B", 0.25f, 0.5f);
    }
    // Immediate destruction frees the places before the next loop fills them; 200 of the 400
    // remain.
    for (size_t i = 0; i < first.size(); i += 2) DestroyImmediate(first[i]->gameObject());
    for (int i = 0; i < 200; ++i) make("n")->Invoke("A", 0.5f);
    rt.runFrames(5);  // to time 1.25
    std::map<std::string, int> count;
    for (const std::string& s : steps) ++count[s];
    // Survivors: odd indices; of those, every third index repeats B at 0.25, 0.75, 1.25.
    int repeating = 0;
    // Counts 3, 9, 15 and so on up to 399, which is 67 behaviours.
    for (size_t i = 1; i < first.size(); i += 2) repeating += i % 3 == 0;
    // Comparing the whole map also catches strays: a call left over from a destroyed behaviour
    // would raise a count above these or add a key.
    EXPECT_EQ(count, (std::map<std::string, int>{{"fA@5", 200},
                                                 {"fB@2", repeating},
                                                 {"fB@4", repeating},
                                                 {"fB@6", repeating},
                                                 {"nA@3", 200}}));
    // Index 3 is odd and divisible by 3, so it survived with a repeat; its single call has run and
    // is no longer pending.
    EXPECT_TRUE(first[3]->IsInvoking("B"));
    EXPECT_FALSE(first[3]->IsInvoking("A"));
}
