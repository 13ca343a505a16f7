// The crosshair's prompt over usable things speaks the player's language.
#include "camera/UsePrompt.h"

#include "platform/fps/FpsTestSupport.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

class UsePromptTest : public fpstest::FpsTest {
protected:
    UsePromptTest() {
        PlayerPrefs::DeleteAll();
        hud = player->AddComponent<PlayerHud>();
    }
    ~UsePromptTest() override { PlayerPrefs::DeleteAll(); }
    PlayerHud* hud = nullptr;
};

TEST_F(UsePromptTest, TheCrosshairSaysHowToUseTheThingInThePlayersLanguage) {
    struct Case {
        // Language 2 is English, 1 Russian and 3 Portuguese. With no choice stored, or with an
        // unknown number such as 7, the prompt falls back to English; an unknown action such as 9
        // reads as "use".
        int newLeng;  // 0: none chosen yet
        UseControl control;
        UseAction action;
        const char* prompt;
    } cases[] = {
        {2, UseControl::Interact, UseAction::Open, "E: open"},
        {2, UseControl::Click, UseAction::Take, "Click: take"},
        {1, UseControl::Interact, UseAction::Open, "E: открыть"},
        {1, UseControl::Click, UseAction::Take, "Клик: взять"},
        {3, UseControl::Interact, UseAction::Read, "E: ler"},
        {3, UseControl::Click, UseAction::Photograph, "Clique: fotografar"},
        {0, UseControl::Click, UseAction::Use, "Click: use"},
        {7, UseControl::Click, UseAction(9), "Click: use"},  // numbers level data may give
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prompt);
        if (c.newLeng) PlayerPrefs::SetInt("NewLeng", c.newLeng);
        // Stands 1.5 units in front of the eye so that the crosshair rests on it.
        GameObject* door = box("door", eyePosition() + Vector3::forward * 1.5f, {1, 2, 0.1f});
        auto* use = door->AddComponent<UsePrompt>();
        use->control = c.control;
        use->action = c.action;
        rt.runFrames(2);
        EXPECT_EQ(hud->prompt(), c.prompt);
        Destroy(door);
        // Destroy is deferred, so this tick removes the door before the next case puts another in
        // the same place. Clearing the preferences then lets a case with 0 start with no language
        // stored.
        rt.tick();
        PlayerPrefs::DeleteAll();
    }
}

}  // namespace
