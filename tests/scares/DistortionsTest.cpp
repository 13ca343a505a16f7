// The screen distortions on their timelines: the amnesia fit and a second call cutting the first
// short, the level-long fit with its run control, the monster-camera cut without a pause button.
#include "ScaresTest.h"
#include "platform/effects/Effects.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/render/Camera.h"
#include "scares/CameraEffectL3.h"
#include "scares/EffectAmnesiya.h"
#include "scares/ZombiCameraAction.h"

using namespace engine;
using scarestest::ScaresTest;

namespace {

// Plays the distortion effects in simulated time and compares the view with what is expected
// shortly before and after each change. The fixture builds one view holding the first-person
// camera and the filter, and each test points its effect at that view. For the amnesia fit,
// expectTimeline steps through a table of moments and reads the filter, the shake and the last
// sound together. The level fit and the monster cut check their own switches directly.
class Distortions : public ScaresTest {
protected:
    Distortions() {
        view = object("View");
        camera = view->AddComponent<PlayerCamera>();
        drunk = view->AddComponent<DrunkVisionEffect>();
        // The filter starts off, so finding it on later can only be the effect's doing.
        drunk->setEnabled(false);
    }
    // What the player sees at a moment: the filter, the shake speed and the last clip started.
    struct Look {
        double at;
        bool filter;
        float shake;
        const char* clip;
    };
    // Times are seconds after from and must ascend, because the run only moves forward. An empty
    // clip name means that no sound has started yet.
    void expectTimeline(double from, std::initializer_list<Look> looks) {
        for (const Look& l : looks) {
            runTo(from + l.at);
            EXPECT_EQ(drunk->enabled(), l.filter) << "at " << l.at;
            EXPECT_FLOAT_EQ(camera->shakeSpeed, l.shake) << "at " << l.at;
            EXPECT_EQ(heard.empty() ? "" : heard.back().clip, std::string(l.clip)) << "at " << l.at;
        }
    }
    // The two clips have different names so a timeline can tell the start of a fit from its end:
    // Zvuk2 sounds when the distortion begins, Zvuk when it calms down.
    EffectAmnesiya* amnesia() {
        auto* a = object("Amnesia")->AddComponent<EffectAmnesiya>();
        a->PlayerCamera = view;
        a->SaundEffect = quietSource(a->gameObject());
        a->Zvuk = clip("calm", 0.2);
        a->Zvuk2 = clip("fit", 0.2);
        // One frame lets the component start before a test calls it.
        rt.tick();
        return a;
    }
    GameObject* view;
    PlayerCamera* camera;
    DrunkVisionEffect* drunk;
};

TEST_F(Distortions, AmnesiaWaitsHalfASecondThenDistortsForOneAndAHalf) {
    EffectAmnesiya* a = amnesia();
    const double t0 = Time::time;
    a->AmnesiaON();
    // Each change is bracketed by 0.05 s, or three frames: the wait ends at 0.5 and the fit at 0.5
    // + 1.5 = 2.0.
    expectTimeline(t0, {{0.45, false, 0.1f, ""},
                        {0.55, true, 0.9f, "fit"},
                        {1.95, true, 0.9f, "fit"},
                        {2.05, false, 0.1f, "calm"}});
}

TEST_F(Distortions, ASecondCallCutsTheFirstFitShortAndOffLeavesTheFilterToIt) {
    EffectAmnesiya* a = amnesia();
    const double t0 = Time::time;
    a->AmnesiaON();
    runTo(t0 + 1);
    a->AmnesiaON();                                  // its fit starts at 1.5 and runs to 3.0
    a->AmnesiaOFF();                                 // calms the shake at 2.0, filter untouched
    expectTimeline(t0, {{2.05, true, 0.1f, "calm"},  // the first fit would have ended here
                        {2.95, true, 0.1f, "calm"},
                        {3.05, false, 0.1f, "calm"}});
    // The sounds fall at 0.5, 1.5, 2.0 and 3.0. A first fit left running would have added a calm
    // of its own and switched the filter off at 2.0.
    EXPECT_EQ(heard.size(), 4u);  // fit, fit, calm (off), calm (the end of the second fit)
}

TEST_F(Distortions, TheLevelFitShakesFromHalfASecondAfterItStartsUntilOff) {
    GameObject* run = object("Run");
    // Created inactive so that the view and run references are in place before activation starts
    // the fit.
    auto* fit = object("Fit", false)->AddComponent<CameraEffectL3>();
    fit->PlayerCamera = view;
    fit->PlayerRun = run;
    fit->gameObject()->SetActive(true);
    rt.tick();
    const double t0 = Time::time;
    runTo(t0 + 0.45);
    EXPECT_TRUE(run->activeSelf());
    EXPECT_FLOAT_EQ(camera->bobInputVelocityCap, 100);
    runTo(t0 + 0.55);
    EXPECT_FALSE(run->activeSelf());
    EXPECT_FLOAT_EQ(camera->shakeSpeed, 1.81f);
    EXPECT_FLOAT_EQ(camera->bobInputVelocityCap, 400);
    // Long after the start the shake is still at full strength, so this fit does not end by
    // itself.
    runTo(t0 + 5);
    EXPECT_FLOAT_EQ(camera->shakeSpeed, 1.81f);
    fit->AmnesiaOFF();
    // AmnesiaOFF came at 5 s and acts after a delay of a second, so the check waits until just
    // past 6.
    runTo(t0 + 6.05);
    EXPECT_TRUE(run->activeSelf());
    EXPECT_FLOAT_EQ(camera->shakeSpeed, 0.1f);
    EXPECT_FLOAT_EQ(camera->bobInputVelocityCap, 100);
}

TEST_F(Distortions, TheMonsterCutTakesThePauseButtonAndThePlayerCamerasFor2_3Seconds) {
    auto* cut = object("Cut")->AddComponent<ZombiCameraAction>();
    Camera* cams[3];
    for (int i = 0; i < 3; ++i) cams[i] = object("Cam")->AddComponent<Camera>();
    cut->Camera1 = cams[0], cut->Camera2 = cams[1], cut->Camera3 = cams[2];
    // Pause starts active and the four objects below start inactive, so each later check sees a
    // real switch.
    cut->Pause = object("Pause");
    cut->CameraZombi = object("Zombi", false);
    cut->SaundM = object("Growl", false);
    cut->TargetM = object("Before", false);
    cut->TargetM2 = object("After", false);
    rt.tick();
    const double t0 = Time::time;
    cut->StartCoroutine(cut->intro());
    // Looks right after the start and just before the end, so the cut has to hold throughout. The
    // next check at 2.35 s puts its end between the two times, at 2.3.
    for (double at : {0.0, 2.25}) {
        runTo(t0 + at);
        EXPECT_FALSE(cut->Pause->activeSelf()) << at;
        EXPECT_TRUE(cut->CameraZombi->activeSelf()) << at;
        for (Camera* c : cams) EXPECT_FALSE(c->enabled()) << at;
        EXPECT_FALSE(cut->TargetM2->activeSelf()) << at;
    }
    runTo(t0 + 2.35);
    EXPECT_TRUE(cut->Pause->activeSelf());
    EXPECT_FALSE(cut->CameraZombi->activeSelf());
    for (Camera* c : cams) EXPECT_TRUE(c->enabled());
    EXPECT_TRUE(cut->TargetM->activeSelf() && cut->TargetM2->activeSelf());
}

TEST_F(Distortions, AMissingCameraIsLoggedAndTheFitGoesOnWithoutIt) {
    auto* a = object("Amnesia")->AddComponent<EffectAmnesiya>();
    a->PlayerCamera = object("Bare");  // no first-person camera, no filter
    rt.tick();
    LogCapture log;
    a->AmnesiaON();
    // Three seconds outlast the wait and the fit, 2 s together, so steps after the missing camera
    // run too. The complaint about the sound source shows that they were reached.
    rt.runFor(3);
    EXPECT_TRUE(log.contains("'Bare' has no PlayerCamera"));
    EXPECT_TRUE(log.contains("'Bare' has no DrunkVisionEffect"));
    EXPECT_TRUE(log.contains("EffectAmnesiya.SaundEffect is not set"));
}

}  // namespace
