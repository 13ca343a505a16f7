// The save-slot menu as a pause menu: Escape opens and closes it, stopping the player's legs,
// and the cursor shows only while it is open; the load entry appears once a slot was saved.
#include <algorithm>

#include "flow/FlowTest.h"
#include "flow/Menu.h"
#include "flow/OnMenu.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/input/Input.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using namespace flowtest;

namespace {

// `pause` is the components of the object that carries the toggle and the cursor, in order.
std::string pauseScene(const std::string& pause) {
    // The panels begin in the opposite state to what the first Escape must produce: main is
    // inactive, while options, credits and saveload are active. The frame likewise begins at (30,
    // 40) instead of the centre, so the checks after opening see real changes. The menu sits on
    // "cam", outside the inactive canvas, which keeps it reachable by GameObject::Find.
    return R"(
  {"id": "player", "tag": "Player", "components": [
    {"type": "CharacterController"}, {"type": "PlayerInput"}, {"type": "FirstPersonController"}]},
  {"id": "cam", "components": [
    {"type": "Menu", "Obvod": {"ref": "canvas/obvod", "component": "UIImage"},
     "MenuParentObject": {"ref": "canvas/main"}, "OptionsParentObject": {"ref": "canvas/options"},
     "CreditsParentObject": {"ref": "canvas/credits"},
     "SaveLoadParentObject": {"ref": "canvas/saveload"}}]},
  {"id": "pause", "components": [)" +
           pause + R"(]},
  {"id": "canvas", "active": false, "components": [{"type": "Canvas"}], "children": [
    {"id": "obvod", "components": [{"type": "RectTransform", "anchoredPosition": [30, 40]},
                                   {"type": "UIImage"}]},
    {"id": "main", "active": false}, {"id": "options"}, {"id": "credits"}, {"id": "saveload"},
    {"id": "load", "active": false}]})";
}

constexpr const char* kToggle =
    R"({"type": "OnMenu", "MenuCanvas": {"ref": "canvas"}, "_Menu": {"ref": "cam", "component": "Menu"}})";
// The reference names "pause", the same object that carries this component, so both components
// must be spliced into that one object by pauseScene.
constexpr const char* kCursor =
    R"({"type": "Cursors", "_OnMenu": {"ref": "pause", "component": "OnMenu"}})";

class Pause : public FlowTest, public ::testing::WithParamInterface<bool> {
protected:
    // Preferences and input are static state shared by the whole test program. They are cleared
    // here and again in the destructor, so neither an earlier test's values nor this one's leak
    // across.
    Pause() { PlayerPrefs::DeleteAll(); }
    ~Pause() override {
        PlayerPrefs::DeleteAll();
        Input::reset();
    }

    void start(const std::string& pauseComponents) {
        scene("Pause", pauseScene(pauseComponents));
        buildList(R"(["Pause"])");
        boot("Pause");
        // The cursor is made visible before the first tick, so finding it hidden afterwards shows
        // that a component hid it.
        Input::setCursorVisible(true);
        rt.tick();
    }
    void pressEscape() { press(KeyCode::Escape); }
    // The canvas starts inactive, out of reach of GameObject::Find.
    static GameObject* canvas() {
        // The route goes from the active "cam" to its menu, then to the main panel and up to that
        // panel's parent. It needs a booted scene, as no step checks for null.
        return GameObject::Find("cam")
            ->GetComponent<Menu>()
            ->MenuParentObject->transform()
            ->parent()
            ->gameObject();
    }
    static GameObject* object(const std::string& path) {
        // The argument true includes inactive objects, and the comparison uses the full path, such
        // as "canvas/main". When nothing matches, the failure is recorded and the canvas is
        // returned, so a caller can still dereference the result.
        for (Transform* t : canvas()->GetComponentsInChildren<Transform>(true))
            if (t->gameObject()->path() == path) return t->gameObject();
        ADD_FAILURE() << "no object " << path;
        return canvas();
    }
    static bool legsEnabled() {
        return GameObject::Find("player")->GetComponent<FirstPersonController>()->enabled();
    }
};

// Param: the cursor's component comes before the toggle on their object (so it updates first).
TEST_P(Pause, EscapeOpensOnTheMainPanelAndClosesAgainWithTheCursorFollowing) {
    // Both component orders must give the same result. With the cursor first, its update runs
    // before the toggle has handled the key in that frame, so the cursor must still catch up with
    // the menu.
    start(GetParam() ? std::string(kCursor) + ", " + kToggle
                     : std::string(kToggle) + ", " + kCursor);
    EXPECT_FALSE(Input::cursorVisible()) << "hidden when it starts";

    pressEscape();
    EXPECT_TRUE(canvas()->activeSelf());
    EXPECT_FALSE(legsEnabled());
    EXPECT_TRUE(Input::cursorVisible());
    EXPECT_TRUE(object("canvas/main")->activeSelf());
    for (const char* panel : {"canvas/options", "canvas/credits", "canvas/saveload"})
        EXPECT_FALSE(object(panel)->activeSelf()) << panel;
    EXPECT_EQ(object("canvas/obvod")->GetComponent<RectTransform>()->anchoredPosition,
              Vector2(0, 0));
    EXPECT_FALSE(object("canvas/obvod")->GetComponent<UIImage>()->enabled()) << "frames nothing";

    pressEscape();
    EXPECT_FALSE(canvas()->activeSelf());
    EXPECT_TRUE(legsEnabled());
    EXPECT_FALSE(Input::cursorVisible());

    // The third press shows that closing leaves the toggle able to open the menu again.
    pressEscape();
    EXPECT_TRUE(canvas()->activeSelf());
    EXPECT_TRUE(Input::cursorVisible());
}

INSTANTIATE_TEST_SUITE_P(EitherOrder, Pause, ::testing::Bool(), [](const auto& info) {
    return std::string(info.param ? "CursorFirst" : "ToggleFirst");
});

// TEST_F supplies no parameter, so GetParam must not be called here. The setup is written out
// instead of using start() because the player has to be destroyed between the boot and the tick.
TEST_F(Pause, WithoutAPlayerTheMenuStillOpensAndSaysWhatIsMissing) {
    LogCapture log;
    scene("Pause", pauseScene(kToggle));
    buildList(R"(["Pause"])");
    boot("Pause");
    DestroyImmediate(GameObject::Find("player"));
    rt.tick();
    pressEscape();
    pressEscape();
    EXPECT_FALSE(canvas()->activeSelf());
    const Strings warnings = log.texts(LogLevel::Warning);
    // The whole text must match, and the count covers startup and both presses, so a warning
    // repeated on each press would give 2 or more.
    EXPECT_EQ(std::count(warnings.begin(), warnings.end(),
                         "OnMenu on 'pause': no active object tagged \"Player\" with a "
                         "FirstPersonController"),
              1)
        << "once, whatever the presses";
}

struct LoadEntryCase {
    const char* name;
    bool anySave;  // "Sav" exists (its value does not matter)
    // Used only when anySave is true; otherwise the key is not written at all.
    int value;
};

class LoadEntry : public FlowTest, public ::testing::WithParamInterface<LoadEntryCase> {
protected:
    LoadEntry() { PlayerPrefs::DeleteAll(); }
    ~LoadEntry() override { PlayerPrefs::DeleteAll(); }
};

TEST_P(LoadEntry, ShowsOnceAnySlotWasSaved) {
    const LoadEntryCase& c = GetParam();
    if (c.anySave) PlayerPrefs::SetInt("Sav", c.value);
    scene("Menu",
          R"({"id": "menu", "components": [{"type": "LoadButt", "TextLoad": {"ref": "menu/load"}}],
                      "children": [{"id": "load", "active": false}]})");
    buildList(R"(["Menu"])");
    boot("Menu");
    rt.tick();
    // GameObject::Find returns active objects only, so null means that the entry is still hidden.
    EXPECT_EQ(GameObject::Find("menu/load") != nullptr, c.anySave);
}

// AnyValue stores 0: an entry that tested the number instead of the key's existence would stay
// hidden and fail that case.
INSTANTIATE_TEST_SUITE_P(Keys, LoadEntry,
                         ::testing::Values(LoadEntryCase{"NoSave", false, 0},
                                           LoadEntryCase{"Saved", true, 1},
                                           LoadEntryCase{"AnyValue", true, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
