// The rate-this-game prompt: when it asks, and how the player's answer sticks.
#include "platform/app/RateGamePrompt.h"

#include <gtest/gtest.h>

#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/UI.h"

using namespace engine;

namespace {

// The runtime is a member, so it is built before the constructor body creates the prompt's object
// in it.
class RateGamePromptTest : public ::testing::Test {
protected:
    RateGamePromptTest() {
        PlayerPrefs::close();  // in memory only
        Screen::reset();
        prompt = GameObject::Create("rate")->AddComponent<RateGamePrompt>();
    }
    ~RateGamePromptTest() override {
        PlayerPrefs::close();
        Input::reset();
    }
    // Clicks the dialog's button of that caption where it is on screen.
    void clickButton(const char* caption) {
        GameObject* button = nullptr;
        for (UIButton* b : prompt->dialog()->GetComponentsInChildren<UIButton>())
            if (b->gameObject()->name() == caption) button = b->gameObject();
        // A failed ASSERT in this helper returns from the helper, not from the test that called
        // it.
        ASSERT_NE(button, nullptr) << caption;
        Rect r = button->GetComponent<RectTransform>()->screenRect();
        // Aims at the centre of the button's rectangle on screen, so the click takes the same way
        // through the UI as a player's.
        Input::setPointer(r.x + r.width / 2, r.y + r.height / 2);
        // Press and release get a tick each, so the UI sees the button go down in one frame and up
        // in a later one.
        Input::setPointerButton(0, true);
        rt.tick();
        Input::setPointerButton(0, false);
        rt.tick();
    }
    Runtime rt;
    LogCapture log;
    RateGamePrompt* prompt = nullptr;
};

TEST_F(RateGamePromptTest, AsksOnlyAtTheListedOpeningsAndLogsIt) {
    for (auto [opening, asks] :
         {std::pair{1, false}, {4, false}, {5, true}, {15, true}, {16, false}, {30, true}}) {
        SCOPED_TRACE(opening);
        log.clear();
        prompt->Init(opening);
        EXPECT_EQ(prompt->asking(), asks);
        EXPECT_EQ(log.contains("Rate prompt: asking at opening " + std::to_string(opening)), asks);
        // Closes the dialog with the answer that leaves later openings free to ask; Never or Rate
        // would silence the cases that follow.
        if (asks) prompt->Later();
    }
}

TEST_F(RateGamePromptTest, TheDialogIsDismissedByItsButtonsAndNeverOrRateStick) {
    // Later comes first, because once Never is stored the prompt would not ask again.
    for (const char* answer : {"Later", "Never"}) {
        SCOPED_TRACE(answer);
        prompt->Init(5);
        ASSERT_TRUE(prompt->asking());
        clickButton(answer);
        EXPECT_FALSE(prompt->asking());
        // One more frame lets the removal of the dialog take effect before the children are
        // counted.
        rt.tick();
        EXPECT_EQ(prompt->gameObject()->transform()->childCount(), 0);  // the dialog is gone
    }
    prompt->Init(15);
    EXPECT_FALSE(prompt->asking());  // "Never" was chosen
    // Forgets the stored answer. That opening 15 asks now shows that the silence before came from
    // Never.
    PlayerPrefs::DeleteAll();
    prompt->Init(15);
    ASSERT_TRUE(prompt->asking());
    prompt->Rate();
    prompt->Init(30);
    EXPECT_FALSE(prompt->asking());  // rated: it does not ask again
}

}  // namespace
