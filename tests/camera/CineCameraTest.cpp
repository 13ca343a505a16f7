// The camcorder against a fixed-step timeline: batteries drain while recording, the raise and
// lowering, zoom, the saved state, and the horror bursts.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "camera/CineCamera.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/effects/Effects.h"
#include "platform/physics/Collider.h"
#include "platform/pointer/Pointer.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"
#include "platform/ui/HudButton.h"

using namespace engine;

namespace {

// The length of one Runtime frame. It serves as the step of runUntilStopped and as the tolerance
// where an event may fall one frame earlier or later.
constexpr double kFrame = 1.0 / 60;

// Sets up a main camera with its three image effects off and a fully wired camcorder that looks
// through it. Tests drive the camcorder by its public calls and read the results from object
// states, the field of view and the recorded sounds.
class Camcorder : public ::testing::Test {
protected:
    Runtime rt;  // 60 frames a second
    std::unique_ptr<AudioClip> enableClip = AudioClip::Create("enable", 4410, 1, 44100);
    std::unique_ptr<AudioClip> disableClip = AudioClip::Create("disable", 4410, 1, 44100);
    std::unique_ptr<AudioClip> zoomIn = AudioClip::Create("zoomIn", 4410, 1, 44100);
    std::unique_ptr<AudioClip> zoomOut = AudioClip::Create("zoomOut", 4410, 1, 44100);
    std::vector<std::string> sounds;
    int soundToken = 0;

    GameObject* view = nullptr;
    Camera* eye = nullptr;
    ArcadeTVEffect* tv = nullptr;
    NightVisionEffect* night = nullptr;
    TVNoiseEffect* noise = nullptr;
    BoxCollider* button = nullptr;
    CineCamera* cam = nullptr;

    void SetUp() override {
        PlayerPrefs::DeleteAll();
        // The listener captures this fixture, so TearDown has to remove it by its token.
        soundToken = observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float) { sounds.push_back(clip); });
        // The view has to exist before buildCamcorder runs, which stores it as the camcorder's
        // PlayerCamera.
        view = GameObject::Create("PlayerCamera");
        view->setTag("MainCamera");
        eye = view->AddComponent<Camera>();
        tv = view->AddComponent<ArcadeTVEffect>();
        night = view->AddComponent<NightVisionEffect>();
        noise = view->AddComponent<TVNoiseEffect>();
        for (ImageEffect* e : std::vector<ImageEffect*>{tv, night, noise}) e->setEnabled(false);
        cam = buildCamcorder("Camcorder");
    }
    void TearDown() override {
        observe::soundStarted().remove(soundToken);
        PlayerPrefs::DeleteAll();
    }

    // Parts are children of the rig, so destroying a camcorder takes its parts along.
    GameObject* part(GameObject* rig, const char* name, bool active) {
        GameObject* go = GameObject::Create(name, rig);
        go->SetActive(active);
        return go;
    }
    // Wires a camcorder with each part in its resting state, so a test can tell a change from the
    // starting value. All camcorders share one view, and `button` follows the one built last.
    CineCamera* buildCamcorder(const char* name) {
        GameObject* rig = GameObject::Create(name);
        auto* source = rig->AddComponent<AudioSource>();
        source->playOnAwake = false;
        auto* c = rig->AddComponent<CineCamera>();
        c->PlayerCamera = view;
        for (auto* ref : {&c->OBJCamera1, &c->OBJCamera2, &c->OBJCamera3, &c->CameraON, &c->PointL,
                          &c->CameraUP, &c->CameraDOWN, &c->Serdce, &c->ICOFF, &c->ICSaund})
            *ref = part(rig, "hidden", false);
        for (auto* ref : {&c->CameraOFF, &c->BB, &c->BB1, &c->BB2, &c->IC, &c->Plus, &c->Minus})
            *ref = part(rig, "shown", true);
        c->ButtonCamera = part(rig, "ButtonCamera", true);
        button = c->ButtonCamera->AddComponent<BoxCollider>();
        c->enable = enableClip.get();
        c->disable = disableClip.get();
        c->otherClip = zoomIn.get();
        c->otherClipV2 = zoomOut.get();
        return c;
    }

    int played(const std::string& clip) const {
        return int(std::count(sounds.begin(), sounds.end(), clip));
    }
    // Starts the camcorder (Start runs on the first frame) with full batteries.
    void begin(int batteries) {
        // This tick has to come before the batteries are added: the camcorder loads its saved
        // state in it, and a stored count would replace whatever was queued.
        rt.tick();
        for (int i = 0; i < batteries; ++i) cam->AddBattery(Battery{});
    }
    // Presses record and waits out the 2 s raise.
    void raise() {
        cam->StartRecord();
        rt.runFor(2);
        ASSERT_TRUE(cam->isActive);
    }
    // The limit ends the loop when the camcorder never stops, so a failure shows up in the
    // caller's checks and not as a hang.
    void runUntilStopped(double limit) {
        for (double t = 0; cam->isActive && t < limit; t += kFrame) rt.tick();
    }
};

// A battery holds 200 units and recording uses one a second, so a single one lasts 200 s. The
// count listener must see 1 when it is added and 0 when it is used up, with nothing in between.
TEST_F(Camcorder, OneBatteryRecords200SecondsThenSwitchesOff) {
    std::vector<int> counts;
    cam->OnBatteryCountUpdate.add([&](int n) { counts.push_back(n); });
    int stops = 0;
    cam->OnStopCameraRecord.add([&] { ++stops; });
    begin(1);
    raise();
    cam->ICEffect();
    // The limit leaves 10 s beyond the expected end.
    runUntilStopped(210);

    EXPECT_FALSE(cam->isActive);
    EXPECT_NEAR(cam->time, 200, kFrame);
    EXPECT_EQ(cam->BatteryCount(), 0);
    EXPECT_EQ(counts, (std::vector<int>{1, 0}));
    EXPECT_EQ(played("disable"), 1);
    EXPECT_EQ(stops, 1);
    // The display listens, so the camcorder is lowered as by the stop button.
    EXPECT_FALSE(tv->enabled());
    EXPECT_FALSE(night->enabled());
    EXPECT_FALSE(cam->PointL->activeSelf());
    EXPECT_FALSE(cam->OBJCamera1->activeSelf());
    EXPECT_TRUE(cam->CameraOFF->activeSelf());
    EXPECT_TRUE(cam->CameraDOWN->activeSelf());

    // Two more seconds let the lowering finish: CameraDOWN is on at the stop and off afterwards.
    // The recorded time must not move meanwhile, and with no battery left a new recording is
    // refused.
    float stoppedAt = cam->time;
    rt.runFor(2);
    EXPECT_EQ(cam->time, stoppedAt);
    EXPECT_FALSE(cam->CameraDOWN->activeSelf());
    EXPECT_FALSE(cam->CanRecord());
}

// The same run without a listener on OnStopCameraRecord. The recording ends and the sound plays,
// but the picture stays on and no lowering starts, so clearing the display depends on that event
// having a listener.
TEST_F(Camcorder, RunningOutWithoutAStopListenerLeavesThePictureOn) {
    begin(1);
    raise();
    runUntilStopped(210);
    EXPECT_FALSE(cam->isActive);
    EXPECT_EQ(played("disable"), 1);
    EXPECT_TRUE(tv->enabled());
    EXPECT_TRUE(cam->OBJCamera1->activeSelf());
    EXPECT_FALSE(cam->CameraDOWN->activeSelf());
}

TEST_F(Camcorder, TwoBatteriesHandOverWithoutLosingTime) {
    int emptiedFrame = -1, handOverFrame = -1, updates = 0;
    cam->OnBatteryEnergyUpdate.add([&](float percent) {
        ++updates;
        // Keeps only the first frame in which the charge reached zero.
        if (percent <= 0 && emptiedFrame < 0) emptiedFrame = Time::frameCount;
    });
    cam->OnBatteryCountUpdate.add([&](int n) {
        // The count is also 1 when the first of the two batteries is added, so a hand-over counts
        // only once a battery has run empty.
        if (n == 1 && handOverFrame < 0 && emptiedFrame >= 0) handOverFrame = Time::frameCount;
    });
    begin(2);
    raise();
    int raisedFrame = Time::frameCount;  // the first drain runs at the end of this frame
    rt.runFor(300);

    EXPECT_TRUE(cam->isActive);
    // The empty battery leaves the queue in the frame after it reached zero, and that frame
    // already drains the next one.
    EXPECT_EQ(handOverFrame, emptiedFrame + 1);
    EXPECT_EQ(cam->BatteryCount(), 1);
    // Every frame drained, the hand-over frame too.
    EXPECT_EQ(updates, Time::frameCount - raisedFrame + 1);
    // The float sum of 18000 frame times drifts by a few hundredths.
    EXPECT_NEAR(cam->time, 300, 0.05);
    // Two batteries hold 400 units. After 300 s the first is gone and the second has about 100
    // left, so time and remaining charge must still add up to 400.
    EXPECT_NEAR(cam->time + cam->batteryHolder.front().Energy, 400, 0.05);
}

// Only the front battery's charge is stored, next to the count and the time. Three batteries with
// 50 in front therefore come back as 50, 200 and 200.
TEST_F(Camcorder, SavedBatteriesAndTimeComeBackInTheNextLevel) {
    begin(3);
    cam->batteryHolder.front().Energy = 50;
    cam->time = 123.5f;
    cam->Save();
    EXPECT_EQ(PlayerPrefs::GetInt("BatteryCount"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("BatteryCharge"), 50);
    EXPECT_EQ(PlayerPrefs::GetFloat("Time"), 123.5f);

    // A second camcorder in the same Runtime plays the part of the next level. It reads the store
    // in its first tick.
    CineCamera* next = buildCamcorder("NextLevel");
    next->batteryHolder = {Battery{}};  // given by the level, replaced by the saved ones
    rt.tick();
    // Stops the test on a wrong count, because the lines below index the queue.
    ASSERT_EQ(next->BatteryCount(), 3);
    EXPECT_EQ(next->batteryHolder[0].Energy, 50);
    EXPECT_EQ(next->batteryHolder[1].Energy, 200);
    EXPECT_EQ(next->batteryHolder[2].Energy, 200);
    EXPECT_EQ(next->time, 123.5f);
    EXPECT_FALSE(next->isActive);

    next->ClearSave();
    for (const char* key : {"BatteryCount", "BatteryCharge", "Time"})
        EXPECT_FALSE(PlayerPrefs::HasKey(key)) << key;
}

// A stored count matters only when it is positive; otherwise the level's own battery stays at 200.
// A count of 2000000000 is cut to 10000 and logged, so damaged data cannot fill the memory.
TEST_F(Camcorder, LoadKeepsTheLevelsBatteriesUnlessACountIsStored) {
    struct Case {
        const char* what;
        bool hasCount;
        int count;
        size_t expected;
        float front;
        bool warns;
    };
    const Case cases[] = {
        {"no key", false, 0, 1, 200, false},
        {"count 0", true, 0, 1, 200, false},
        {"negative count", true, -4, 1, 200, false},
        {"two", true, 2, 2, 10, false},
        {"damaged huge count", true, 2000000000, 10000, 10, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        if (c.hasCount) PlayerPrefs::SetInt("BatteryCount", c.count);
        // The charge is stored in every case, so the rows that expect 200 show that a charge
        // without a usable count is ignored.
        PlayerPrefs::SetFloat("BatteryCharge", 10);
        CineCamera* level = buildCamcorder("Level");
        level->batteryHolder = {Battery{}};
        level->time = 7;
        LogCapture log;
        rt.tick();
        ASSERT_EQ(level->batteryHolder.size(), c.expected);
        EXPECT_EQ(level->batteryHolder.front().Energy, c.front);
        EXPECT_EQ(level->time, 7);  // no "Time" key
        EXPECT_EQ(log.contains("BatteryCount 2000000000 is too large"), c.warns);
        Destroy(level->gameObject());
    }
}

// The second press comes 1 s into the raise. Had it restarted the raise, that would last until 3 s
// and the camcorder would not yet be active at 2.5 s, when the checks run.
TEST_F(Camcorder, RaiseTakesTwoSecondsAndASecondPressDoesNotRestartIt) {
    begin(1);
    cam->StartRecord();
    rt.runFor(1);
    EXPECT_TRUE(cam->CameraUP->activeSelf());
    EXPECT_FALSE(cam->BB->activeSelf());
    EXPECT_FALSE(button->enabled());
    EXPECT_FALSE(cam->isActive);
    cam->StartRecord();
    rt.runFor(1.5);

    EXPECT_TRUE(cam->isActive);
    EXPECT_EQ(played("enable"), 1);
    EXPECT_NEAR(cam->time, 0.5, 2 * kFrame);  // one drain, begun at the end of the first raise
    EXPECT_FALSE(cam->CameraUP->activeSelf());
    EXPECT_TRUE(cam->BB->activeSelf());
    EXPECT_TRUE(cam->CameraON->activeSelf());
    EXPECT_FALSE(cam->CameraOFF->activeSelf());
    EXPECT_TRUE(button->enabled());
    EXPECT_TRUE(tv->enabled());
}

// With no battery the start is refused, and 2.5 s is long enough for a raise to have finished if
// one had begun. A stop with nothing recording must not play its sound either.
TEST_F(Camcorder, StartAndStopRequestsOutOfPlaceAreIgnored) {
    begin(0);
    cam->StartRecord();
    rt.runFor(2.5);
    EXPECT_FALSE(cam->isActive);
    EXPECT_EQ(played("enable"), 0);
    cam->StopRecord();
    EXPECT_EQ(played("disable"), 0);
    EXPECT_TRUE(cam->CameraOFF->activeSelf());
}

TEST_F(Camcorder, ZoomOutIsIgnoredUntilZoomInHasFinished) {
    begin(1);
    raise();
    // Three requests in one frame: only the first may act, so one zoom-in sound is heard and no
    // zoom-out sound.
    cam->PlusS();
    cam->MinusS();
    cam->PlusS();
    EXPECT_EQ(played("zoomIn"), 1);
    EXPECT_EQ(played("zoomOut"), 0);
    rt.runFor(0.5);
    // The zoom covers 40 degrees in 1 s, so halfway it is at 60 - 40 * 0.5 = 40. The tolerance of
    // 1 allows for a frame's step of about 0.67.
    EXPECT_NEAR(eye->fieldOfView, 40, 1);
    // Still zooming in, so this request is dropped, not kept for later: 0.6 s on, the view rests
    // at 20.
    cam->MinusS();
    rt.runFor(0.6);
    EXPECT_EQ(eye->fieldOfView, 20);
    EXPECT_EQ(played("zoomOut"), 0);

    // The zoom-in is complete now, so the same call is accepted and leads back to 60.
    cam->MinusS();
    EXPECT_EQ(played("zoomOut"), 1);
    rt.runFor(1.1);
    EXPECT_EQ(eye->fieldOfView, 60);
}

TEST_F(Camcorder, ATapOnTheZoomButtonStepsTheZoomOncePerFrame) {
    begin(1);
    raise();
    // The zoom-in button straight ahead of the view, wired as the camcorder template wires it.
    GameObject* plus = cam->Plus.get();
    plus->transform()->setPosition({0, 0, 3});
    plus->AddComponent<BoxCollider>();
    plus->AddComponent<HudButton>()->onClick.listeners.push_back({cam->gameObject(), "PlusS", {}});
    Pointer::tapScreenPoint({640, 360});
    rt.tick();  // down
    rt.tick();  // up: the click presses the button
    ASSERT_EQ(played("zoomIn"), 1);
    // A step is 40 / 60, about 0.667 degrees, so the view is at 59.333 after the press and 58.667
    // a frame later. A press that stepped twice in its own frame would already show 58.667.
    const float step = float(kFrame) * (60 - 20) / 1;  // 40 degrees over 1 s
    EXPECT_NEAR(eye->fieldOfView, 60 - step, 1e-3) << "one step in the frame of the press";
    rt.tick();
    EXPECT_NEAR(eye->fieldOfView, 60 - 2 * step, 1e-3);
}

TEST_F(Camcorder, StoppingDuringAZoomPutsTheViewBackTo60AtOnce) {
    struct Case {
        const char* what;
        bool zoomOut;
    };
    for (Case c : {Case{"zooming in", false}, Case{"zooming out", true}}) {
        SCOPED_TRACE(c.what);
        begin(1);
        raise();
        cam->PlusS();
        if (c.zoomOut) {
            // The zoom-in must be complete before MinusS is accepted; 1.1 s leaves a margin over
            // its 1 s.
            rt.runFor(1.1);
            cam->MinusS();
        }
        rt.runFor(0.5);
        // Both cases are near 40 here, one coming from 60 and the other from 20. Without this
        // check the test could pass on a view that had never left 60.
        ASSERT_GT(std::abs(eye->fieldOfView - 60), 5);
        cam->StopRecord();
        EXPECT_EQ(eye->fieldOfView, 60);
        // 90 frames are 1.5 s, longer than a whole zoom, so a zoom still running after the stop
        // would move the view within this loop.
        for (int i = 0; i < 90; ++i) {
            rt.tick();
            ASSERT_EQ(eye->fieldOfView, 60) << "frame " << i;
        }
        // Drops the partly used battery, so the next case again begins with exactly one.
        cam->batteryHolder.clear();
    }
}

// Noise burst on or off at times after the raise has completed; with "CameraHoror" 0 it is
// always off.
class HorrorBursts : public Camcorder, public ::testing::WithParamInterface<int> {};

// Noise and Serdce must switch together at every sample, and neither may come on when the stored
// setting is 0.
TEST_P(HorrorBursts, FollowTheirTimeline) {
    struct Sample {
        double at;  // [s] after the raise completes
        bool on;    // with horror effects on
    };
    // Four bursts come within the first seconds, then a long pause. The samples at 30.0 and 30.6 s
    // bracket the return of the bursts. Times must ascend, since the loop only ticks forward.
    const Sample timeline[] = {{0.25, true},  {1.0, false}, {2.1, true},  {3.0, false},
                               {3.7, true},   {4.5, false}, {5.25, true}, {20, false},
                               {30.0, false}, {30.6, true}, {32.5, true}};
    PlayerPrefs::SetInt("CameraHoror", GetParam());
    begin(1);
    cam->StartRecord();
    rt.runFor(2);
    ASSERT_TRUE(cam->isActive);
    double raisedAt = Time::time;
    for (const Sample& s : timeline) {
        while (Time::time < raisedAt + s.at) rt.tick();
        bool expected = s.on && GetParam() == 1;
        EXPECT_EQ(noise->enabled(), expected) << "at " << s.at;
        EXPECT_EQ(cam->Serdce->activeSelf(), expected) << "at " << s.at;
    }
    // The last sample, at 32.5 s, lies inside a burst, so with the effects on this stop has to end
    // one that is running.
    cam->StopRecord();
    EXPECT_FALSE(noise->enabled());
    EXPECT_FALSE(cam->Serdce->activeSelf());
}

// Runs the whole timeline twice, with the effects off and on.
INSTANTIATE_TEST_SUITE_P(CameraHoror, HorrorBursts, ::testing::Values(0, 1));

TEST_F(Camcorder, RestartingDuringTheQuietPauseRunsOneBurstCycle) {
    PlayerPrefs::SetInt("CameraHoror", 1);
    begin(1);
    raise();
    rt.runFor(10);  // in the 25 s pause
    cam->StopRecord();
    // From the first raise to the second it takes 10 + 1.5 + 2 = 13.5 s, which leaves 30.4 - 13.5
    // = 16.9 s until the old cycle would return.
    rt.runFor(1.5);
    raise();  // a new cycle begins here
    double raisedAt = Time::time;
    // The old cycle would come back 30.4 s after the first raise, 16.9 s into this one.
    while (Time::time < raisedAt + 17.1) rt.tick();
    // The new cycle is in its own quiet pause at 17.1 s, so noise here could only come from the
    // old one.
    EXPECT_FALSE(noise->enabled());
}

// None of the camcorder's references are set. Each call must get by without them, and the core
// still works: of the 3 s run, 2 s go to the raise and 1 s is recorded.
TEST_F(Camcorder, BareCamcorderStillDrainsAndCounts) {
    GameObject* bare = GameObject::Create("Bare");
    auto* c = bare->AddComponent<CineCamera>();
    LogCapture log;
    rt.tick();
    c->AddBattery(Battery{});
    c->StartRecord();
    c->PlusS();
    c->ICEffect();
    rt.runFor(3);
    EXPECT_TRUE(c->isActive);
    EXPECT_NEAR(c->time, 1, 2 * kFrame);
    c->StopRecord();
    EXPECT_FALSE(c->isActive);
    EXPECT_TRUE(log.contains("Bare: CineCamera.PlayerCamera is not set"));
}

// The instance is claimed at creation and only when the place is free. Second was built while the
// first held it, so it does not move up when the first is destroyed; Third finds the place empty
// and takes it at once, before any tick.
TEST_F(Camcorder, TheFirstCamcorderStaysTheInstanceUntilDestroyed) {
    EXPECT_EQ(CineCamera::Instance(), cam);
    CineCamera* second = buildCamcorder("Second");
    EXPECT_EQ(CineCamera::Instance(), cam);
    Destroy(cam->gameObject());
    rt.tick();
    EXPECT_EQ(CineCamera::Instance(), nullptr);
    CineCamera* third = buildCamcorder("Third");
    EXPECT_EQ(CineCamera::Instance(), third);
    EXPECT_NE(second, third);
}

}  // namespace
