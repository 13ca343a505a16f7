// The UI components as level data writes them.
#include <unistd.h>

#include <filesystem>
#include <fstream>

#include "UITestSupport.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "support/TempDir.h"

using namespace engine;
using namespace uitest;

namespace {

// Loads scenes from JSON text with SceneLoader::loadText, then finds the objects by path and reads
// their components back, so a renamed type, field or enum value shows up here. A second check asks
// the Registry for the component names directly. Faults come back as text in an error list, next
// to the loader's true or false.
class LevelDataTest : public UITest {};

TEST_F(LevelDataTest, UIComponentsLoadByTheirLevelDataNames) {
    std::vector<std::string> errors;
    // The button's target is a path to another object in the same text, so the reference can be
    // followed only once both objects are known. The message after << is built only if the load
    // fails, when errors[0] is expected to exist.
    ASSERT_TRUE(SceneLoader::loadText(R"({"objects": [
      {"name": "NGUI", "tag": "NGUI", "components": [{"type": "HudRoot"}], "children": [
        {"name": "gauge", "components": [
          {"type": "HudSprite", "spriteName": "battery", "fillAmount": 0.5, "depth": 3},
          {"type": "HudTween", "kind": "Scale", "style": "PingPong", "to": [2, 2, 2, 1]}]},
        {"name": "ok", "components": [
          {"type": "HudButton", "onClick": [{"target": {"ref": "NGUI/gauge"}, "op": "SetActive",
                                            "arg": false}]},
          {"type": "HudLabel", "text": "OK"}]}]},
      {"name": "menu", "components": [{"type": "Canvas", "sortingOrder": 2}], "children": [
        {"name": "sound", "components": [
          {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 0], "sizeDelta": [0, 40]},
          {"type": "UISlider", "minValue": 0, "maxValue": 3, "value": 7, "wholeNumbers": true},
          {"type": "UIImage", "fillAmount": 0.25}, {"type": "UIText", "text": "Sound"},
          {"type": "UIButton"}]}]}]})",
                                      "ui.json", errors))
        << errors[0];
    EXPECT_NE(HudRoot::find(), nullptr);
    GameObject* gauge = GameObject::Find("NGUI/gauge");
    GameObject* ok = GameObject::Find("NGUI/ok");
    GameObject* sound = GameObject::Find("menu/sound");
    // Stops the test here if a path was not found, since the lines below use the pointers.
    ASSERT_TRUE(gauge && ok && sound);
    auto* tween = gauge->GetComponent<HudTween>();
    EXPECT_EQ(tween->kind, TweenKind::Scale);
    EXPECT_EQ(tween->style, TweenStyle::PingPong);
    EXPECT_EQ(gauge->GetComponent<HudSprite>()->fillAmount(), 0.5f);
    EXPECT_EQ(ok->GetComponent<HudLabel>()->text(), "OK");
    EXPECT_EQ(sound->GetComponent<UISlider>()->value(), 3);  // clamped
    // Calls the handler directly, with no camera, pointer or tick. It runs the loaded onClick
    // entry, whose SetActive with false has to reach the gauge.
    ok->GetComponent<HudButton>()->OnPointerClick();
    EXPECT_FALSE(gauge->activeSelf());
}

TEST_F(LevelDataTest, EveryUIComponentIsRegisteredUnderItsLevelDataName) {
    for (const char* name : {"Canvas", "RectTransform", "UIText", "UIImage", "UISlider", "UIButton",
                             "HudRoot", "HudCamera", "HudLabel", "HudSprite", "HudTexture",
                             "HudButton", "HudTween", "RateGamePrompt"}) {
        const TypeInfo* type = Registry::find(name);
        ASSERT_NE(type, nullptr) << name;
        // Being known by name is not enough: without a create function the type could not be made
        // from level data.
        EXPECT_NE(type->create, nullptr) << name;
    }
}

TEST_F(LevelDataTest, AnUnknownTweenStyleIsAnErrorNamingIt) {
    std::vector<std::string> errors;
    EXPECT_FALSE(SceneLoader::loadText(
        R"({"objects": [{"name": "t", "components": [{"type": "HudTween", "style": "Bounce"}]}]})",
        "ui.json", errors));
    // An assertion and not an expectation, because the next line reads errors[0].
    ASSERT_FALSE(errors.empty());
    EXPECT_NE(errors[0].find("Bounce"), std::string::npos) << errors[0];
}

}  // namespace

TEST(UIValidate, ValidateWarnsAboutAButtonNothingCanTapAndASpriteWithNoPicture) {
    namespace fs = std::filesystem;
    engine::testing::TempDir temp("lowlight-uicheck");
    fs::path dir = temp.path();
    // The folders must exist before the files are written: std::ofstream creates no directories
    // and would fail without a word.
    fs::create_directories(dir / "scenes");
    fs::create_directories(dir / "textures");
    // The stream is a temporary that closes at the end of the statement, so the file is complete
    // on disk before validation reads it.
    std::ofstream(dir / "build.json") << R"({"scenes": ["Menu"]})";
    std::ofstream(dir / "textures" / "dot.png") << "not read by validation";
    // "Play" has both a collider and a picture and must give no warning. "Quit" lacks the
    // collider, and no texture is called "gauge".
    std::ofstream(dir / "scenes" / "Menu.json") << R"({"objects": [{"name": "UI", "children": [
        {"name": "Play", "components": [{"type": "HudButton"}, {"type": "BoxCollider"},
                                        {"type": "HudSprite", "spriteName": "dot"}]},
        {"name": "Quit", "components": [{"type": "HudButton"}]},
        {"name": "Gauge", "components": [{"type": "HudSprite", "spriteName": "gauge"}]}]}]})";
    std::vector<std::string> errors, warnings;
    // Warnings alone do not make validation fail. The count of exactly two below shows that "Play"
    // stayed quiet.
    EXPECT_TRUE(validateContent(dir.string(), errors, warnings));
    ASSERT_EQ(warnings.size(), 2u) << ::testing::PrintToString(warnings);
    EXPECT_NE(warnings[0].find("Menu.json: UI/Quit: HudButton has no collider"), std::string::npos)
        << warnings[0];
    EXPECT_NE(warnings[1].find("Menu.json: UI/Gauge: HudSprite 'gauge' has no picture"),
              std::string::npos)
        << warnings[1];
}
