// The camcorder's display: the timer text, the battery counter and gauge, the record button,
// and a display with parts missing.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "camera/BatteryPack.h"
#include "camera/CineCamera.h"
#include "platform/core/Engine.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/HudButton.h"
#include "platform/ui/HudLabel.h"
#include "platform/ui/HudSprite.h"

using namespace engine;

namespace {

TEST(CamcorderTimer, ShowsHoursMinutesSecondsWithHoursWrappingAfter23) {
    struct Case {
        float seconds;
        const char* text;
    };
    // 1e12f is 999999995904 s: far past any integer a naive conversion could hold.
    const Case cases[] = {
        {0, "00:00:00"},     {59.9f, "00:00:59"}, {200.7f, "00:03:20"}, {86400 + 5, "00:00:05"},
        {90061, "01:01:01"}, {-3, "00:00:00"},    {1e12f, "00:38:24"},  {std::nanf(""), "00:00:00"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.seconds);
        EXPECT_EQ(CineCameraUI::TimerText(c.seconds), c.text);
    }
}

// SetUp builds the display objects but leaves cam->gui empty, so each test decides which parts are
// wired. Wiring has to come before begin, whose tick is the first frame and by whose end missing
// parts have been reported.
class CamcorderDisplay : public ::testing::Test {
protected:
    Runtime rt;  // 60 frames a second
    CineCamera* cam = nullptr;
    HudSprite* gauge = nullptr;
    HudLabel* counter = nullptr;
    HudLabel* timer = nullptr;
    HudButton* button = nullptr;

    void SetUp() override {
        PlayerPrefs::DeleteAll();
        GameObject* rig = GameObject::Create("Camcorder");
        rig->AddComponent<AudioSource>()->playOnAwake = false;
        cam = rig->AddComponent<CineCamera>();
        GameObject* hud = GameObject::Create("NGUI");
        gauge = GameObject::Create("Battery", hud)->AddComponent<HudSprite>();
        counter = GameObject::Create("Counter", hud)->AddComponent<HudLabel>();
        timer = GameObject::Create("Timer", hud)->AddComponent<HudLabel>();
        GameObject* record = GameObject::Create("Record", hud);
        record->AddComponent<BoxCollider>();
        button = record->AddComponent<HudButton>();
    }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    void wireAll() {
        cam->gui.batteryIcon = gauge;
        cam->gui.batteryCounter = counter;
        cam->gui.timerText = timer;
        cam->gui.recordButton = button;
    }
    // Starts the camcorder with full batteries.
    void begin(int batteries) {
        // A default Battery holds 200 s of recording, the number from which the timer, gauge and
        // energy checks below are worked out.
        for (int i = 0; i < batteries; ++i) cam->batteryHolder.push_back(Battery{});
        rt.tick();
    }
    bool shown() const {
        return gauge->gameObject()->activeSelf() && counter->gameObject()->activeSelf() &&
               timer->gameObject()->activeSelf();
    }
    // Not the opposite of shown(): both need all three parts to agree, so a display that is only
    // half switched fails either check.
    bool hidden() const {
        return !gauge->gameObject()->activeSelf() && !counter->gameObject()->activeSelf() &&
               !timer->gameObject()->activeSelf();
    }
};

TEST_F(CamcorderDisplay, TheButtonRecordsAFullBatteryAndTheDisplayFollowsItToTheEnd) {
    wireAll();
    begin(1);
    EXPECT_EQ(counter->text(), " 1");
    EXPECT_TRUE(hidden());
    EXPECT_FALSE(cam->gui.isActive);

    button->OnPointerClick();
    EXPECT_TRUE(shown()) << "shown at the tap, before the raise is over";
    // The first 2 s are the raise, when nothing is recorded. The 100 s after it use half of the
    // battery's 200 s, hence a gauge of 0.5 and a timer of 1 min 40 s.
    rt.runFor(2 + 100);
    EXPECT_TRUE(cam->isActive);
    EXPECT_NEAR(gauge->fillAmount(), 0.5f, 0.01f);
    EXPECT_EQ(timer->text(), "00:01:40");

    // About 100 s of energy remain. The 110 s bound makes a camcorder that never stops fail the
    // next check instead of hanging the test.
    for (double t = 0; cam->isActive && t < 110; t += 1.0 / 60) rt.tick();
    EXPECT_FALSE(cam->isActive);
    EXPECT_EQ(timer->text(), "00:03:20");
    EXPECT_EQ(cam->gui.timer.Minutes, 3);
    EXPECT_EQ(cam->gui.timer.Seconds, 20);
    EXPECT_EQ(counter->text(), " 0");
    EXPECT_EQ(gauge->fillAmount(), 0);
    EXPECT_TRUE(hidden());

    button->OnPointerClick();
    // Longer than the 2 s raise, so a recording begun by this tap would be running by now.
    rt.runFor(2.5);
    EXPECT_FALSE(cam->isActive);
    EXPECT_TRUE(hidden()) << "no battery: the tap shows nothing";
}

TEST_F(CamcorderDisplay, ATapWithoutABatteryDoesNothingAndATapWhileRecordingStops) {
    wireAll();
    begin(0);
    button->OnPointerClick();
    rt.runFor(2.5);
    EXPECT_FALSE(cam->isActive);
    EXPECT_TRUE(hidden());

    cam->AddBattery(Battery{});
    button->OnPointerClick();
    // 2 s of raise and 1 s of recording, which is why time is expected near 1 below, give or take
    // two frames.
    rt.runFor(3);
    ASSERT_TRUE(cam->isActive);
    button->OnPointerClick();
    // No tick has run since the tap: stopping and hiding happen inside the click itself, unlike
    // starting, which waits for the raise.
    EXPECT_FALSE(cam->isActive);
    EXPECT_TRUE(hidden());
    EXPECT_NEAR(cam->time, 1, 2.0 / 60);
}

TEST_F(CamcorderDisplay, ABatteryPickedUpWhileRecordingCountsAtOnceAndWaitsItsTurn) {
    wireAll();
    GameObject* lying = GameObject::Create("Battery1");
    auto* holder = lying->AddComponent<BatteryHolder>();
    begin(1);
    button->OnPointerClick();
    rt.runFor(12);
    ASSERT_TRUE(cam->isActive);
    float frontBefore = cam->batteryHolder.front().Energy;

    holder->PickUp();
    EXPECT_EQ(counter->text(), " 2");
    ASSERT_EQ(cam->BatteryCount(), 2);
    rt.runFor(1);
    // Only the front battery drains, by 1 s of energy in 1 s; the new one is untouched and can be
    // compared exactly with 200.
    EXPECT_NEAR(cam->batteryHolder.front().Energy, frontBefore - 1, 2.0 / 60);
    EXPECT_EQ(cam->batteryHolder.back().Energy, 200);
    EXPECT_EQ(GameObject::Find("Battery1"), nullptr);
}

TEST_F(CamcorderDisplay, MissingPartsAreSkippedWithOneWarningEachAndRecordingGoesOn) {
    cam->gui.timerText = timer;
    // Capture starts before the first tick so that warnings given at the start are counted too.
    LogCapture log;
    begin(1);
    cam->gui.ChangeRecordState();
    rt.runFor(5);
    EXPECT_TRUE(cam->isActive);
    EXPECT_EQ(timer->text(), "00:00:03");
    EXPECT_TRUE(timer->gameObject()->activeSelf());
    EXPECT_EQ(counter->text(), "") << "not wired";
    for (const char* field : {"batteryIcon", "batteryCounter", "recordButton"}) {
        std::string text = std::string("Camcorder: CineCamera.gui.") + field + " is not set";
        int seen = 0;
        // Counts exact matches, so a warning repeated every frame fails just as a missing one
        // does.
        for (const std::string& w : log.texts(LogLevel::Warning)) seen += w == text;
        EXPECT_EQ(seen, 1) << text;
    }
    // The display listens, so running out lowers the camcorder and hides what there is.
    cam->batteryHolder.front().Energy = 0;
    rt.runFor(0.1);
    EXPECT_FALSE(cam->isActive);
    EXPECT_FALSE(timer->gameObject()->activeSelf());
}

TEST_F(CamcorderDisplay, ACamcorderWithNoDisplaySaysSoOnceAndListensToNothing) {
    LogCapture log;
    begin(1);
    EXPECT_TRUE(log.contains("Camcorder: CineCamera.gui has no display objects"));
    EXPECT_TRUE(cam->OnStopCameraRecord.empty());
    EXPECT_TRUE(cam->OnCameraTimeUpdate.empty());
}

}  // namespace
