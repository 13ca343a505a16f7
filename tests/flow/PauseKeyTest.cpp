// Escape opens the level's pause panel and closes it again; an unset panel is a warning.
#include "FlowTest.h"
#include "flow/PauseKey.h"

using namespace engine;
using namespace flowtest;

namespace {

using PauseKeyTest = FlowTest;

TEST_F(PauseKeyTest, EscapeTogglesThePanelAndOtherKeysLeaveIt) {
    GameObject* panel = GameObject::Create("Pause");
    panel->SetActive(false);
    auto* key = GameObject::Create("NGUI")->AddComponent<PauseKey>();
    key->Pause = panel;
    rt.tick();
    press(KeyCode::Escape);
    EXPECT_TRUE(panel->activeSelf());
    // Escape has already opened the panel here, so a component that reacted to every key would
    // close it at this press.
    press(KeyCode::E);
    EXPECT_TRUE(panel->activeSelf());
    press(KeyCode::Escape);
    EXPECT_FALSE(panel->activeSelf());
}

TEST_F(PauseKeyTest, WithNoPanelSetTheKeyWarnsOnceAndDoesNothingElse) {
    GameObject::Create("NGUI")->AddComponent<PauseKey>();
    // The capture starts before the first tick, so a warning given at startup counts as well. Two
    // presses follow, and one warning per press would give 2.
    LogCapture log;
    rt.tick();
    press(KeyCode::Escape);
    press(KeyCode::Escape);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}

}  // namespace
