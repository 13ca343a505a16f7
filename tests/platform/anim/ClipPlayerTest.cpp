// Clip players: playback over time in every wrap mode, events, cross-fades, what a clip can
// drive, and what an unknown state gets.
#include <gtest/gtest.h>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/core/RuntimeInternal.h"

using namespace engine;

namespace {

// Counts the animation events it receives.
class EventCounter : public Behaviour {
public:
    int hits = 0;
    float lastArg = 0;
    void Hit() { ++hits; }
    // Both handlers raise hits, so only lastArg shows that the argument of an event arrived.
    void HitWith(float v) {
        ++hits;
        lastArg = v;
    }
    // The names under OPS are the ones the clip events below carry: "Hit" takes nothing, "HitWith"
    // takes the float given as an OpArg.
    ENGINE_REFLECT(EventCounter, FIELDS(hits), OPS(Hit, HitWith))
};

// Something with fields a clip may drive.
class LampGlow : public Behaviour {
public:
    float power = 0;
    // Black has a red part of 0, which lets a test drive green alone and check that red has not
    // moved.
    Color tint = Color::black;
    bool lit = false;
    ENGINE_REFLECT(LampGlow, FIELDS(power, tint, lit))
};

// A game component that plays a clip on a root it names.
class HingedDoor : public Behaviour {
public:
    Ref<GameObject> root;
    Ref<AnimationClip> open;
    ENGINE_REFLECT(HingedDoor, FIELDS(root, open))
};

// x goes 0 -> 1 over one second; an event "Hit" sits at 0.5 s.
std::unique_ptr<AnimationClip> slide(WrapMode wrap = WrapMode::Default) {
    // The tests pass clip.get() to the player and hold the unique_ptr until the test body ends, so
    // the clip stays alive for as long as frames run.
    auto clip = std::make_unique<AnimationClip>();
    clip->name = "Open";
    clip->wrapMode = wrap;
    // The curve equals its time, so x can be read as the clip time in seconds: 0.25 s into the
    // clip gives x = 0.25.
    EXPECT_TRUE(clip->SetCurve("", "", "localPosition.x", AnimationCurve::Linear(0, 0, 1, 1)));
    clip->AddEvent({0.5f, "Hit", {}});
    return clip;
}

// Fixture with one object that carries both the player and the event counter. Members are built in
// the order they are declared, so rt exists before door is created, and door before anim and
// counter are added to it. Keep that order when adding members.
class ClipPlayer : public ::testing::Test {
protected:
    Runtime rt;
    GameObject* door = GameObject::Create("Door");
    Animation* anim = door->AddComponent<Animation>();
    EventCounter* counter = door->AddComponent<EventCounter>();

    void SetUp() override { rt.tick(); }  // the first frame starts the clock at 0
    void run(float seconds, float dt = 0.05f) {
        // Rounding matters because a float quotient can land just under a whole number, and plain
        // truncation would then lose a frame. run(0.3f) gives 6 frames of 0.05 s.
        for (int n = int(std::lround(seconds / dt)); n > 0; --n) rt.tick(dt);
    }
    float x() const { return door->transform()->localPosition().x; }
};

struct PlaybackCase {
    // Becomes the suffix of the test's name, so it must be unique and made of letters, digits or
    // underscores.
    const char* name;
    WrapMode wrap;
    // The clip lasts one second, so this is also the start time in seconds.
    float startNormalized;
    float speed;
    // Game time that passes, before speed is applied: 0.3 s at speed 2 moves the clip by 0.6 s.
    float seconds;
    float x;  // where the object is afterwards
    bool playing;
    int events;
};

class ClipPlayback : public ClipPlayer, public ::testing::WithParamInterface<PlaybackCase> {};

TEST_P(ClipPlayback, PoseStateAndEventsAfterTime) {
    const PlaybackCase& c = GetParam();
    auto clip = slide(c.wrap);
    anim->AddClip(clip.get());
    AnimationState& s = (*anim)["Open"];
    // Position and speed are set before Play. The rows that start at 0.8 or 0.2 only hold because
    // Play carries on from the position the state already has.
    s.setNormalizedTime(c.startNormalized);
    s.speed = c.speed;
    ASSERT_TRUE(anim->Play("Open"));
    run(c.seconds);
    EXPECT_NEAR(x(), c.x, 1e-4f);
    EXPECT_EQ(anim->IsPlaying("Open"), c.playing);
    // With a single clip added, the question by name and the question for the whole player must
    // agree.
    EXPECT_EQ(anim->isPlaying(), c.playing);
    EXPECT_EQ(counter->hits, c.events);
}

INSTANTIATE_TEST_SUITE_P(
    WrapModes, ClipPlayback,
    ::testing::Values(
        PlaybackCase{"ForwardHalfway", WrapMode::Default, 0, 1, 0.25f, 0.25f, true, 0},
        PlaybackCase{"ForwardStopsAtTheEnd", WrapMode::Once, 0, 1, 2, 1, false, 1},
        PlaybackCase{"BackwardsFromPointEight", WrapMode::Once, 0.8f, -1, 0.4f, 0.4f, true, 1},
        PlaybackCase{"BackwardsStopsAtTheStart", WrapMode::Once, 0.8f, -1, 1, 0, false, 1},
        PlaybackCase{"SpeedZeroFreezes", WrapMode::Once, 0.4f, 0, 2, 0.4f, true, 0},
        PlaybackCase{"SpeedZeroAtTheEndHolds", WrapMode::Once, 1, 0, 1, 1, true, 0},
        PlaybackCase{"DoubleSpeed", WrapMode::Once, 0, 2, 0.3f, 0.6f, true, 1},
        PlaybackCase{"LoopWraps", WrapMode::Loop, 0, 1, 2.3f, 0.3f, true, 2},
        PlaybackCase{"LoopBackwards", WrapMode::Loop, 0.2f, -1, 0.5f, 0.7f, true, 0},
        PlaybackCase{"PingPongTurns", WrapMode::PingPong, 0, 1, 1.6f, 0.4f, true, 2},
        PlaybackCase{"ClampForeverHolds", WrapMode::ClampForever, 0, 1, 3, 1, true, 1}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(ClipPlayer, OnceRewindsWhenItEndsSoTheNextPlayStartsOver) {
    auto clip = slide();
    // No AddClip here: Play without a name uses the clip set in this field.
    anim->clip = clip.get();
    anim->Play();
    run(1.5f);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ((*anim)["Open"].normalizedTime(), 0);
    anim->Play();
    run(0.25f);
    EXPECT_NEAR(x(), 0.25f, 1e-4f);
    // The one hit is from the first run. The second has only reached 0.25 s, short of the event at
    // 0.5 s.
    EXPECT_EQ(counter->hits, 1);
}

TEST_F(ClipPlayer, EventsFireOnceAtTheirTimeWithTheirArgument) {
    auto clip = slide(WrapMode::Loop);
    // Drops the event slide() put at 0.5 s, so the counts below come only from the two events
    // added here.
    clip->events.clear();
    clip->AddEvent({0.0f, "Hit", {}});
    clip->AddEvent({0.75f, "HitWith", OpArg(2.5f)});
    anim->AddClip(clip.get());
    anim->Play("Open");
    rt.tick(0.05f);  // the event at the very start fires as playback leaves it
    EXPECT_EQ(counter->hits, 1);
    run(0.65f);  // now at 0.7 s
    EXPECT_EQ(counter->hits, 1);
    rt.tick(0.05f);  // 0.75 s
    EXPECT_EQ(counter->hits, 2);
    EXPECT_EQ(counter->lastArg, 2.5f);
    // 0.75 + 0.3 = 1.05 s, which crosses the start event again but is far from the next HitWith at
    // 1.75 s.
    run(0.3f);  // past 1.0 s: the loop came round to its start again
    EXPECT_EQ(counter->hits, 3);
}

TEST_F(ClipPlayer, CrossFadeBlendsThenStopsTheOldState) {
    auto closed = std::make_unique<AnimationClip>(), open = std::make_unique<AnimationClip>();
    closed->name = "Closed";
    open->name = "Opened";
    // Constant curves at 0 and 2 make x show the blend directly: at equal weights it is 0.5 * 0 +
    // 0.5 * 2 = 1.
    closed->SetCurve("", "", "localPosition.x", AnimationCurve::Constant(0, 1, 0));
    open->SetCurve("", "", "localPosition.x", AnimationCurve::Constant(0, 1, 2));
    // Looping keeps "Closed" from ending by itself. It has run for 1.1 s by the last checks,
    // longer than its 1 s length, so its stop there must come from the fade.
    closed->wrapMode = open->wrapMode = WrapMode::Loop;
    anim->AddClip(closed.get());
    anim->AddClip(open.get());
    anim->Play("Closed");
    rt.tick(0.05f);
    anim->CrossFade("Opened", 1.0f);
    run(0.5f);
    EXPECT_NEAR(x(), 1.0f, 1e-4f);  // half of each
    EXPECT_TRUE(anim->IsPlaying("Closed"));
    run(0.55f);
    EXPECT_NEAR(x(), 2.0f, 1e-4f);
    EXPECT_FALSE(anim->IsPlaying("Closed"));
    EXPECT_TRUE(anim->IsPlaying("Opened"));
}

TEST_F(ClipPlayer, DrivesDescendantsTheirActiveFlagsAndComponentFields) {
    // Curve paths start below the object that holds the player, which is why they read
    // "Joint01/Lamp" with no "Door" in front.
    GameObject* hinge = GameObject::Create("Joint01", door);
    GameObject* lamp = GameObject::Create("Lamp", hinge);
    LampGlow* glow = lamp->AddComponent<LampGlow>();
    AnimationClip clip;
    clip.name = "Swing";
    std::string error;
    ASSERT_TRUE(
        clip.SetCurve("Joint01", "", "localEulerAngles.y", AnimationCurve::Linear(0, 0, 1, 90)));
    ASSERT_TRUE(clip.SetCurve("Joint01/Lamp", "", "active", AnimationCurve::Constant(0, 1, 0)));
    ASSERT_TRUE(
        clip.SetCurve("Joint01/Lamp", "LampGlow", "power", AnimationCurve::Linear(0, 0, 1, 4)));
    ASSERT_TRUE(
        clip.SetCurve("Joint01/Lamp", "LampGlow", "tint.g", AnimationCurve::Linear(0, 0, 1, 1)));
    // SetCurve itself refuses a bad property, before the clip has been added to any player, and
    // gives the reason through the last argument.
    EXPECT_FALSE(clip.SetCurve("", "LampGlow", "tint.q", {}, &error));
    EXPECT_NE(error.find("no part 'q'"), std::string::npos) << error;
    EXPECT_FALSE(clip.SetCurve("", "", "localPos.x", {}, &error));
    anim->AddClip(&clip);
    anim->Play("Swing");
    run(0.5f);
    EXPECT_NEAR(hinge->transform()->localEulerAngles().y, 45, 1e-2f);
    EXPECT_FALSE(lamp->activeSelf());
    // The same clip has switched the lamp off by now, yet its component is still driven: halfway
    // along 0 -> 4 is 2.
    EXPECT_NEAR(glow->power, 2, 1e-4f);
    EXPECT_NEAR(glow->tint.g, 0.5f, 1e-4f);
    EXPECT_EQ(glow->tint.r, 0);  // parts the clip leaves alone stay
}

TEST_F(ClipPlayer, UnknownStatesWarnAndChangeNothing) {
    auto clip = slide();
    anim->AddClip(clip.get());
    LogCapture log;
    EXPECT_FALSE(anim->Play("Door_open"));
    (*anim)["Door_open"].speed = 5;  // a detached state: the write goes nowhere
    anim->CrossFade("Door_open", 0.2f);
    EXPECT_FALSE(anim->isPlaying());
    // Indexing an unknown name must not create a state under that name.
    EXPECT_FALSE(anim->HasState("Door_open"));
    EXPECT_EQ((*anim)["Open"].speed, 1);
    auto warnings = log.texts(LogLevel::Warning);
    // Play, the indexing and CrossFade each warn once, in that order.
    ASSERT_EQ(warnings.size(), 3u);
    EXPECT_EQ(warnings[0], "Door: Animation: cannot play 'Door_open': no such animation state");
}

TEST_F(ClipPlayer, DefaultClipIsAddedAndPlayedAutomaticallyWhenEnabled) {
    auto clip = slide();
    GameObject* box = GameObject::Create("Box");
    // Inactive while it is set up, so that the component is first enabled with its clip already in
    // place. Activating it is then what starts playback, with no call to AddClip or Play.
    box->SetActive(false);
    auto* a = box->AddComponent<Animation>();
    a->clip = clip.get();
    box->SetActive(true);
    EXPECT_TRUE(a->IsPlaying("Open"));
    // Ends before the event at 0.5 s, as box has no EventCounter to receive it.
    run(0.25f);
    EXPECT_NEAR(box->transform()->localPosition().x, 0.25f, 1e-4f);
}

TEST_F(ClipPlayer, NullSafeHelpersWarnOnceAboutAnUnsetReference) {
    auto* d = door->AddComponent<HingedDoor>();
    auto clip = slide();
    d->open = clip.get();
    LogCapture log;
    {
        // Tells the helpers which component is at work, which is how the warning can name
        // "HingedDoor.root" although they are handed only the references.
        detail::ComponentScope scope(d);
        EXPECT_FALSE(playClip(d->root, d->open));
        EXPECT_FALSE(playClip(d->root, d->open));
        EXPECT_EQ(clipLength(d->open), 1.0f);
        d->root = door;
        // The clip was never added to the player on door, so playClip has to cope with a clip the
        // player does not know yet.
        EXPECT_TRUE(playClip(d->root, d->open));
    }
    EXPECT_EQ(log.texts(LogLevel::Warning),
              std::vector<std::string>{"Door: HingedDoor.root is not set"});
    EXPECT_TRUE(anim->IsPlaying("Open"));
}

}  // namespace
