// GUI skins from content/skins: the styles they give, and the faults they report.
#include "UITestSupport.h"
#include "platform/render/TempContent.h"

using namespace engine;
using namespace uitest;

namespace {

// Skinned sets GUI::skin in its own OnGUI and then draws a label and a button without a style, so
// what lands in the draw list comes from the skin. The tests write skin files into a temporary
// content folder and load them through Assets::load, which returns null and fills `error` when it
// refuses one.
class Skinned : public Behaviour {
public:
    Ref<GUISkin> skin;
    void OnGUI() override {
        GUI::skin = skin;
        GUI::Label(Rect(0, 660, 1280, 60), "Click on a wire to cut it.");
        GUI::Button(Rect(0, 0, 100, 50), "Abort");
    }
    ENGINE_REFLECT_AS(Skinned, "UiTestSkinned", FIELDS(skin))
};

class SkinTest : public UITest {
protected:
    testing_media::TempContent content;
};

TEST_F(SkinTest, ASkinGivesItsStylesToTheCallsWithoutAStyle) {
    // The skin names this font, so a file has to be there, though its bytes are no real font.
    content.write("fonts/body.ttf", "not parsed headless");
    content.write("skins/puzzle.json", R"({"font": "body",
        "label": {"fontSize": 20, "textColor": "#FF0000", "alignment": "MiddleCenter",
                  "wordWrap": true, "font": "body"},
        "button": {"fontSize": 12, "textColor": [0, 1, 0]}})");
    std::string error;
    auto* skin = static_cast<GUISkin*>(Assets::load(GUISkin::assetKind(), "puzzle", error));
    ASSERT_NE(skin, nullptr) << error;
    EXPECT_TRUE(skin->label.wordWrap);
    // The skin and its label both name "body" and must share one font object.
    EXPECT_EQ(skin->label.font.get(), skin->font.get());
    GameObject::Create("bomb")->AddComponent<Skinned>()->skin = skin;
    rt.tick(kDt);
    const auto& list = GUI::drawList();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].fontSize, 20);
    EXPECT_EQ(list[0].alignment, TextAnchor::MiddleCenter);
    EXPECT_EQ(list[0].color, Color::red);
    EXPECT_EQ(list[1].fontSize, 12);
    EXPECT_EQ(GUI::skin.get(), nullptr);  // the skin lasts one pass
}

TEST_F(SkinTest, ABrokenSkinIsRefusedWithWhatIsWrong) {
    struct Case {
        const char* json;
        const char* says;
    };
    const Case cases[] = {
        {R"({"label": {"alignment": "Middle"}})", "unknown alignment 'Middle'"},
        {R"({"labels": {}})", "unknown key \"labels\""},
        {R"({"box": {"fontSize": -3}})", "\"fontSize\""},
        {R"({"label": {"textColor": "#GG0000"}})", "not a colour"},
        {R"({"font": "missing"})", "missing"},
        {R"({"label": )", "skins/bad.json"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.json);
        // Each case reuses the name "bad"; clearing the assets makes the load read the newly
        // written file.
        Assets::clear();
        content.write("skins/bad.json", c.json);
        std::string error;
        EXPECT_EQ(Assets::load(GUISkin::assetKind(), "bad", error), nullptr);
        // Looks for a fragment only. The JSON that is cut short must at least name its file.
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
    }
}

}  // namespace
