/*
 * Checks the wall-clock type, the screen settings and the application settings through their
 * static functions. That state belongs to the process and not to an object, so whatever one test
 * sets would be seen by the next. Tests that change it therefore put it back at the end, and the
 * screen and application tests also reset first, so their opening values do not depend on test
 * order.
 */
#include "platform/core/Application.h"

#include <gtest/gtest.h>

#include <string>

using namespace engine;

namespace {

TEST(DateTimeTest, PrintsInTheDefaultTextForm) {
    // Hours run on a 12-hour clock: 0 and 12 both print as 12, and 13 prints as 1. Month, day and
    // hour get no leading zero, minutes and seconds have two digits, and the year is filled to
    // four, so 999 gives 0999.
    const std::pair<DateTime, const char*> cases[] = {
        {{2026, 12, 23, 7, 45, 12}, "12/23/2026 7:45:12 AM"},
        {{2027, 1, 5, 12, 0, 0}, "1/5/2027 12:00:00 PM"},
        {{2027, 1, 5, 0, 0, 0}, "1/5/2027 12:00:00 AM"},
        {{2027, 1, 5, 0, 59, 59}, "1/5/2027 12:59:59 AM"},
        {{2027, 6, 30, 11, 59, 9}, "6/30/2027 11:59:09 AM"},
        {{2027, 6, 30, 13, 5, 0}, "6/30/2027 1:05:00 PM"},
        {{2027, 10, 1, 23, 59, 59}, "10/1/2027 11:59:59 PM"},
        {{999, 2, 3, 4, 5, 6}, "2/3/0999 4:05:06 AM"},
    };
    for (const auto& [t, text] : cases) EXPECT_EQ(t.toString(), text);
}

TEST(DateTimeTest, NowCanBeFixedAndReleased) {
    const DateTime fixed{2026, 12, 23, 7, 45, 12};
    DateTime::setFixedNow(fixed);
    EXPECT_EQ(DateTime::Now(), fixed);
    DateTime::clearFixedNow();
    const DateTime now = DateTime::Now();
    EXPECT_NE(now, fixed);
    // The real clock moves, so only bounds can be checked here.
    EXPECT_GE(now.year, 2024);
    EXPECT_GE(now.month, 1);
    EXPECT_LE(now.month, 12);
}

TEST(ScreenTest, ParseDisplay) {
    struct Case {
        const char* text;
        bool ok;
        int w, h;
    };
    const Case cases[] = {
        {"1280x720", true, 1280, 720},
        {"2960x1440", true, 2960, 1440},
        {"1x16384", true, 1, 16384},
        {"0x720", false, 0, 0},
        {"1280x16385", false, 0, 0},
        {"1280X720", false, 0, 0},
        {"1280 x 720", false, 0, 0},
        {"1280x", false, 0, 0},
        {"x720", false, 0, 0},
        {"-1280x720", false, 0, 0},
        {"1280x720x2", false, 0, 0},
        {"1280", false, 0, 0},
        {"", false, 0, 0},
    };
    for (const Case& c : cases) {
        // No case expects -7, so finding it afterwards shows that refused text left both outputs
        // alone.
        int w = -7, h = -7;
        EXPECT_EQ(Screen::parseDisplay(c.text, w, h), c.ok) << c.text;
        EXPECT_EQ(w, c.ok ? c.w : -7) << c.text;
        EXPECT_EQ(h, c.ok ? c.h : -7) << c.text;
    }
}

TEST(ScreenTest, SetResolutionChangesTheScreenButNotTheDisplay) {
    Screen::reset();
    EXPECT_EQ(Screen::width(), 1280);
    EXPECT_EQ(Screen::currentResolution().refreshRate, 60);
    Screen::setDisplay(2960, 1440);
    Screen::SetResolution(1480, 720, true, 50);
    EXPECT_EQ(Screen::width(), 1480);
    EXPECT_EQ(Screen::height(), 720);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(Screen::refreshRate(), 50);
    EXPECT_EQ(Screen::currentResolution().width, 2960);
    EXPECT_EQ(Screen::currentResolution().height, 1440);
    Screen::SetResolution(800, 600, false);  // no rate given: the last one asked for stays
    EXPECT_EQ(Screen::refreshRate(), 50);
    // A new display also replaces the size and rate asked for earlier: 800 wide at 50 becomes 1920
    // at 75.
    Screen::setDisplay(1920, 1080, 75);
    EXPECT_EQ(Screen::width(), 1920);
    EXPECT_EQ(Screen::refreshRate(), 75);
    Screen::reset();
}

TEST(ApplicationTest, QuitAndSettingsUntilReset) {
    Application::reset();
    EXPECT_FALSE(Application::quitRequested());
    EXPECT_EQ(Application::targetFrameRate(), -1);
    Application::Quit();
    EXPECT_TRUE(Application::quitRequested());
    Application::resetQuit();
    EXPECT_FALSE(Application::quitRequested());
    Application::setTargetFrameRate(30);
    Application::setPersistentDataPath("/tmp/lowlight-test");
    EXPECT_EQ(Application::targetFrameRate(), 30);
    EXPECT_EQ(Application::persistentDataPath(), "/tmp/lowlight-test");
    Application::reset();
    EXPECT_EQ(Application::targetFrameRate(), -1);
    EXPECT_NE(Application::persistentDataPath(), "/tmp/lowlight-test");
}

}  // namespace
