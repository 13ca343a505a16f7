// The three resolution variants against every display they list, and a display they do not.
#include "SettingsTest.h"
#include "settings/ResolAND.h"

using namespace engine;
using namespace settingstest;

namespace {

// Serves both as the device to simulate and as the result expected on it. The tests for unlisted
// displays fill in only the size and leave the rest at 0, as nothing reads those fields there.
struct Display {
    int width, height;  // the device's
    int renderWidth, renderHeight;
    int refreshRate;  // preferred; 0 = not given, the display's applies
};

// Used for test names and also compared with ResolAND's rez, so the format, for example
// "3168x1440", cannot be changed for the sake of the names alone.
std::string name(const Display& d) {
    return std::to_string(d.width) + "x" + std::to_string(d.height);
}

class Resolution : public SettingsTest {
protected:
    // Must differ from every renderWidth in the tables; otherwise a row that was applied could
    // pass for an untouched screen in expectUntouched.
    static constexpr int kUntouched = 640;  // a screen width no row gives

    // A display of that size whose screen starts elsewhere, windowed, so any change shows.
    void device(const Display& d) {
        // 75 Hz is not requested by any row. It therefore separates a variant that asked for 60 or
        // 120 from one that left the rate to the display.
        Screen::setDisplay(d.width, d.height, 75);
        Screen::SetResolution(kUntouched, 360, false);
    }
    // Full screen is part of the check because device starts windowed: a variant that set only the
    // size would fail here.
    static void expectRendersAt(const Display& d) {
        EXPECT_EQ(Screen::width(), d.renderWidth);
        EXPECT_EQ(Screen::height(), d.renderHeight);
        EXPECT_TRUE(Screen::fullScreen());
        // A row with 0 expects the display's own 75, so a variant that quietly asked for 60 would
        // be caught.
        EXPECT_EQ(Screen::refreshRate(), d.refreshRate ? d.refreshRate : 75);
    }
    static void expectUntouched() {
        EXPECT_EQ(Screen::width(), kUntouched);
        EXPECT_FALSE(Screen::fullScreen());
    }
    // Adds the component without running a frame. What a variant does on creation is visible right
    // after this call; what it does at its first frame needs a tick from the test.
    void place(const char* type) {
        add(std::string(R"({"id": "res", "components": [{"type": ")") + type + R"("}]})");
    }
};

// ---- the table-driven variants, when created ----

struct TableCase {
    const char* type;
    Display display;
};

class TableVariant : public Resolution, public ::testing::WithParamInterface<TableCase> {};

// There is no tick between placing and checking, so the table variants have to act on creation.
TEST_P(TableVariant, AKnownDisplayRendersAtItsEntryFullScreenAt60Hz) {
    device(GetParam().display);
    place(GetParam().type);
    expectRendersAt(GetParam().display);
}

// clang-format off
const TableCase kAndroid[] = {
    {"GraphicsInitializatorA", {2960, 1440, 1192, 550, 60}},
    {"GraphicsInitializatorA", {2220, 1080, 1192, 550, 60}},
    {"GraphicsInitializatorA", {2160, 1080, 1200, 600, 60}},
    {"GraphicsInitializatorA", {2880, 1440, 1480, 720, 60}},
    {"GraphicsInitializatorA", {2340, 1080, 1192, 550, 60}},
    {"GraphicsInitializatorA", {2246, 1080, 1198, 576, 60}},
    {"GraphicsInitializatorA", {2240, 1080, 1244, 600, 60}},
    {"GraphicsInitializatorA", {2280, 1080, 1246, 590, 60}},
    {"GraphicsInitializatorA", {2248, 1080, 1249, 600, 60}},
    {"GraphicsInitializatorA", {1440, 720, 1200, 600, 60}},
    {"GraphicsInitializatorA", {2560, 1440, 1200, 675, 60}},
    {"GraphicsInitializatorA", {1920, 1200, 1024, 640, 60}},
    {"GraphicsInitializatorA", {1920, 1080, 1240, 698, 60}},
    {"GraphicsInitializatorA", {1600, 1200, 1024, 768, 60}},
    {"GraphicsInitializatorA", {2048, 1536, 1024, 768, 60}},
};
// Close sizes are separate entries: 2048x1542 and 2048x1536 differ only in height, yet both are
// expected to render at 1400x1050.
const TableCase kIOS[] = {
    {"GraphicsInitializator", {2688, 1242, 1472, 680, 60}},
    {"GraphicsInitializator", {1792, 828, 1300, 600, 60}},
    {"GraphicsInitializator", {2436, 1125, 1280, 591, 60}},
    {"GraphicsInitializator", {2732, 2048, 1400, 1050, 60}},
    {"GraphicsInitializator", {2388, 1668, 1400, 1050, 60}},
    {"GraphicsInitializator", {2224, 1668, 1400, 1050, 60}},
    {"GraphicsInitializator", {2048, 1542, 1400, 1050, 60}},
    {"GraphicsInitializator", {2048, 1536, 1400, 1050, 60}},
};
// clang-format on

auto tableName = [](const auto& info) {
    // Gives names such as GraphicsInitializatorA_2960x1440, so a display may appear only once per
    // table.
    return std::string(info.param.type) + "_" + name(info.param.display);
};
INSTANTIATE_TEST_SUITE_P(Android, TableVariant, ::testing::ValuesIn(kAndroid), tableName);
INSTANTIATE_TEST_SUITE_P(IOS, TableVariant, ::testing::ValuesIn(kIOS), tableName);

TEST_F(Resolution, TheTableVariantsLeaveAnUnlistedDisplayAlone) {
    // 1792x828 is an iOS entry only, 1920x1080 an Android one only.
    const std::pair<const char*, Display> cases[] = {
        {"GraphicsInitializatorA", {1792, 828, 0, 0, 0}},
        {"GraphicsInitializator", {1920, 1080, 0, 0, 0}},
        {"GraphicsInitializatorA", {3168, 1440, 0, 0, 0}},
        {"GraphicsInitializator", {1000, 600, 0, 0, 0}}};
    // Calling device on every pass puts the screen back to 640x360 in a window, so that one pass
    // cannot hide a change made by another.
    for (const auto& [type, display] : cases) {
        device(display);
        place(type);
        expectUntouched();
    }
}

// ---- the fixed chain, at its first frame ----

class ResolutionChain : public Resolution, public ::testing::WithParamInterface<Display> {};

TEST_P(ResolutionChain, PicksTheFirstMatchingRowElse80Percent) {
    device(GetParam());
    place("ResolAND");
    // Unlike the table variants, the chain waits for its first frame. This check would fail if the
    // work moved to creation.
    expectUntouched();  // not before its first frame
    rt.tick();
    expectRendersAt(GetParam());
    // The chosen row depends on the display size, and the component keeps that size as text.
    EXPECT_EQ(on<ResolAND>("res")->rez, name(GetParam()));
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Settings, ResolutionChain, ::testing::Values(
    Display{3168, 1440, 2376, 1080, 120},
    Display{3040, 1440, 1480, 720, 60}, Display{2960, 1440, 1480, 720, 60},
    Display{2880, 1440, 1480, 720, 60}, Display{2340, 1080, 1480, 720, 60},
    Display{2220, 1080, 1480, 720, 60}, Display{2160, 1080, 1480, 720, 60},
    Display{2246, 1080, 1480, 720, 60}, Display{2240, 1080, 1480, 720, 60},
    Display{2280, 1080, 1480, 720, 60}, Display{2248, 1080, 1480, 720, 60},
    Display{1440, 720, 1200, 600, 60},
    Display{2520, 1080, 1249, 600, 60}, Display{2400, 1080, 1249, 600, 60},
    Display{2312, 1080, 1249, 600, 60},
    Display{1280, 720, 1024, 576, 60}, Display{1560, 720, 1024, 576, 60},
    Display{960, 480, 960, 480, 60},
    Display{800, 480, 700, 420, 60},
    Display{2560, 1440, 1280, 720, 60},
    Display{1280, 800, 1280, 800, 60},
    Display{1920, 1200, 1280, 768, 60},
    Display{1920, 1080, 1280, 720, 60},
    Display{2560, 1600, 1280, 768, 60},
    Display{1600, 1200, 1400, 1050, 60}, Display{2048, 1536, 1400, 1050, 60},
    // anything else: 80 %, to the nearest pixel (4/5 of a whole number never ends in a half),
    // no refresh rate asked for
    Display{1000, 600, 800, 480, 0},
    Display{1001, 603, 801, 482, 0},    // 800.8 up, 482.4 down
    Display{1366, 768, 1093, 614, 0},   // 1092.8 up, 614.4 down
    Display{1280, 1024, 1024, 819, 0}), // 819.2 down
    [](const auto& info) { return name(info.param); });
// clang-format on

TEST_F(Resolution, TheChainRunsAfterATableVariantAndWins) {
    // This display has a row in both variants with different results, 1192x550 in the table and
    // 1480x720 in the chain, so the final size tells which one acted last.
    device({2960, 1440, 1480, 720, 60});
    place("GraphicsInitializatorA");
    EXPECT_EQ(Screen::width(), 1192);
    place("ResolAND");
    // The chain must still recognise 2960x1440 although the screen already renders at 1192x550. It
    // therefore has to go by the display's size: taking the current screen size would miss the row
    // and fall through to 80 %.
    rt.tick();
    expectRendersAt({2960, 1440, 1480, 720, 60});
}

}  // namespace
