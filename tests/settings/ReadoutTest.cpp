// The frame-time read-out and the notes/options switch.
#include "SettingsTest.h"
#include "platform/ui/GUI.h"
#include "settings/FPSDisplay.h"
#include "settings/OptionsNGUIC.h"

using namespace engine;
using namespace settingstest;

namespace {

TEST_F(SettingsTest, FrameTimeReadoutSmoothsAndDrawsAtTheTopLeft) {
    // The drawn sizes below belong to this display: the rectangle spans its width of 1000, and 14
    // and 35 are 2 % and 5 % of its height of 700. Another size needs new expectations.
    Screen::setDisplay(1000, 700);
    add(R"({"id": "fps", "components": [{"type": "FPSDisplay"}]})");
    rt.tick();  // the first frame lasts 0 s
    rt.tick();  // one frame of 1/60 s: a tenth of the way from 0
    FPSDisplay* display = on<FPSDisplay>("fps");
    // Each frame moves the value a tenth of the way to the latest frame time: 0 + (1/60 - 0) * 0.1
    // = 1/600 s, which is drawn as 1.7 ms and 600 fps.
    EXPECT_NEAR(display->deltaTime, 1.0 / 600, 1e-6);

    const auto& draws = GUI::drawList();
    ASSERT_EQ(draws.size(), 1u);
    EXPECT_EQ(draws[0].text, "1.7 ms (600 fps)");
    EXPECT_EQ(draws[0].rect, (Rect{0, 0, 1000, 14}));
    EXPECT_EQ(draws[0].fontSize, 35);
    EXPECT_EQ(draws[0].alignment, TextAnchor::UpperLeft);
    EXPECT_EQ(draws[0].color, Color::white);  // the over-bright colour saturates

    // The remaining error shrinks by a factor of 0.9 per frame, so after 200 more it is far below
    // the tolerance of 1e-6 and the text settles at 16.7 ms.
    for (int i = 0; i < 200; ++i) rt.tick();
    EXPECT_NEAR(display->deltaTime, 1.0 / 60, 1e-6);
    EXPECT_EQ(GUI::drawList()[0].text, "16.7 ms (60 fps)");
}

TEST_F(SettingsTest, NotesAndOptionsSwitchWithAQuieterTouch) {
    add(R"({"id": "Sound", "components": [{"type": "AudioSource", "playOnAwake": false}]},
           {"id": "NOTESMenu"}, {"id": "Options", "active": false},
           {"id": "pause", "components": [{"type": "OptionsNGUIC",
               "NOTESMenu": {"ref": "NOTESMenu"}, "Options": {"ref": "Options"},
               "Sound": {"ref": "Sound"}}]})");
    on<OptionsNGUIC>("pause")->touchSound = touch.get();
    const Strings screens = {"NOTESMenu", "Options"};
    // (operation, the screen shown after it)
    const std::pair<const char*, const char*> steps[] = {{"OptionsTouch", "Options"},
                                                         {"NotesTouch", "NOTESMenu"},
                                                         {"OptionsTouch", "Options"},
                                                         {"CloseBlock", "NOTESMenu"}};
    // The steps build on each other: each starts from the screen left by the one before and has to
    // change it, beginning with the notes shown and the options hidden. Reordering them could make
    // a step pass without doing anything.
    for (const auto& [op, screen] : steps) {
        GameObject::Find("pause")->SendMessage(op);
        EXPECT_EQ(shownOf(screens), Strings{screen}) << op;
    }
    // One touch per step at volume 0.7, CloseBlock included.
    EXPECT_EQ(sounds.played, Strings(4, "touch@0.700000"));
}

}  // namespace
