// What the canvases and the 2D toolkit list for drawing, without a window: the order they
// draw in, what is left out, and where on screen each lands (top-left pixels).
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/render/Camera.h"
#include "platform/ui/UI.h"
#include "platform/ui/UIDrawables.h"

using namespace engine;

namespace {

constexpr int kUILayer = 5;

class GuiLayoutTest : public ::testing::Test {
protected:
    // Screen is global state, so it is put back for each test; the expected rectangles below are
    // worked out for this size.
    GuiLayoutTest() { Screen::reset(); }  // 1280 x 720

    GameObject* canvas(const char* name, int sortingOrder) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // `at` is the offset of the element's centre from the centre of the canvas, with y upwards.
    UIImage* image(GameObject* parent, Vector2 at, Vector2 size) {
        return RectTransform::CreateElement("image", parent, at, size)->AddComponent<UIImage>();
    }
    // An orthographic HUD camera at the origin looking along +z: 72 pixels a metre.
    Camera* hudCamera(LayerMask mask) {
        GameObject* go = GameObject::Create("HudCamera");
        auto* cam = go->AddComponent<Camera>();
        cam->orthographic = true;
        // Half the height of the view in metres: 720 pixels over 10 metres gives the 72.
        cam->orthographicSize = 5;
        cam->cullingMask = mask;
        go->AddComponent<HudCamera>();
        return cam;
    }
    template <class W>
    W* widget(Vector3 position, Vector3 scale, int layer = kUILayer) {
        GameObject* go = GameObject::Create("widget");
        go->setLayer(layer);
        go->transform()->setPosition(position);
        go->transform()->setLocalScale(scale);
        return go->AddComponent<W>();
    }
    std::vector<UIDrawable> canvases() {
        std::vector<UIDrawable> out;
        UIDrawables::canvases(out);
        return out;
    }
    std::vector<UIDrawable> hud() {
        std::vector<UIDrawable> out;
        UIDrawables::hud(out);
        return out;
    }

    Runtime rt;
};

// The front canvas is made first but has the higher sortingOrder, so creation order cannot pass
// for sorting. Within the back canvas a parent comes before its child, and siblings follow in the
// order they were added: panel, caption, slider. Three ways of being off are covered: a disabled
// component, an inactive object and a disabled canvas, whose image would otherwise come last with
// order 9.
TEST_F(GuiLayoutTest, CanvasesDrawBySortingOrderThenTreeOrderAndSkipWhatIsOff) {
    GameObject* front = canvas("front", 5);
    GameObject* back = canvas("back", 0);
    UIImage* frontImage = image(front, {0, 0}, {10, 10});
    UIImage* panel = image(back, {0, 0}, {10, 10});
    auto* caption = RectTransform::CreateElement("caption", panel->gameObject(), {0, 0}, {5, 5})
                        ->AddComponent<UIText>();
    caption->setText("Options");
    image(back, {0, 0}, {10, 10})->setEnabled(false);
    image(back, {0, 0}, {10, 10})->gameObject()->SetActive(false);
    auto* slider =
        RectTransform::CreateElement("volume", back, {0, 0}, {10, 10})->AddComponent<UISlider>();
    slider->setValue(0.25f);
    GameObject* hidden = canvas("hidden", 9);
    hidden->GetComponent<Canvas>()->setEnabled(false);
    image(hidden, {0, 0}, {10, 10});

    std::vector<UIDrawable> list = canvases();
    std::vector<const Object*> sources;
    for (const UIDrawable& d : list) sources.push_back(d.source);
    EXPECT_EQ(sources, (std::vector<const Object*>{panel, caption, slider, frontImage}));
    // Fatal on a wrong size, because the checks below index into the list.
    ASSERT_EQ(list.size(), 4u);
    EXPECT_EQ(list[1].kind, UIDrawKind::Text);
    EXPECT_EQ(list[1].text, "Options");
    EXPECT_EQ(list[2].kind, UIDrawKind::Slider);
    EXPECT_FLOAT_EQ(list[2].fill, 0.25f);
}

TEST_F(GuiLayoutTest, CanvasRectanglesAreTurnedToTopLeftPixels) {
    GameObject* root = canvas("ui", 0);
    UIImage* bar = image(root, {10, 100}, {100, 50});  // bottom-left y: 360 + 100 - 25 = 435
    bar->setFillAmount(0.4f);
    bar->color = Color::red;
    std::vector<UIDrawable> list = canvases();
    ASSERT_EQ(list.size(), 1u);
    // x is 640 + 10 - 50 = 600. The top edge lies at 360 + 100 + 25 = 485 from the bottom, so the
    // rectangle starts 720 - 485 = 235 pixels from the top.
    EXPECT_EQ(list[0].rect, Rect(600, 720 - 485, 100, 50));
    EXPECT_FLOAT_EQ(list[0].fill, 0.4f);
    EXPECT_EQ(list[0].color, Color::red);
}

// Five widgets are made and two survive. The gauge is made after the label but has the lower
// depth, 1 against 3, so it is listed first and the label draws over it.
TEST_F(GuiLayoutTest, ToolkitWidgetsAreSeenThroughTheHudCameraOfTheirLayerByDepth) {
    hudCamera(LayerMask{1u << kUILayer});
    auto* label = widget<HudLabel>({0, 0, 1}, {1, 1, 1});
    label->depth = 3;
    label->setText("Battery");
    auto* gauge = widget<HudSprite>({1, 0, 1}, {2, 1, 1});
    gauge->depth = 1;
    gauge->spriteName = "battery";
    gauge->setFillAmount(0.5f);
    widget<HudSprite>({0, 0, 1}, {1, 1, 1}, 0);  // a layer no HUD camera draws
    widget<HudSprite>({0, 0, -1}, {1, 1, 1});    // behind the camera
    widget<HudTexture>({0, 0, 1}, {1, 1, 1});    // no texture set

    std::vector<UIDrawable> list = hud();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].source, gauge);
    EXPECT_EQ(list[0].spriteName, "battery");
    EXPECT_FLOAT_EQ(list[0].fill, 0.5f);
    // One metre to the right is 72 pixels, so the centre is at 640 + 72 = 712; scale 2 x 1 gives
    // 144 x 72. The corner is then 712 - 72 = 640 across and 360 - 36 = 324 down.
    const Rect& r = list[0].rect;  // centre (712, 360), 144 x 72
    EXPECT_NEAR(r.x, 640, 0.5);
    EXPECT_NEAR(r.y, 324, 0.5);
    EXPECT_NEAR(r.width, 144, 0.5);
    EXPECT_NEAR(r.height, 72, 0.5);
    EXPECT_EQ(list[1].source, label);
    EXPECT_EQ(list[1].kind, UIDrawKind::Text);
    EXPECT_EQ(list[1].alignment, TextAnchor::MiddleCenter);
}

// A level's HUD and the camcorder's hang in different places: each widget is seen through the
// camera of its own HUD root, and the HUD of the deeper camera draws over the other.
TEST_F(GuiLayoutTest, TwoHudsEachShowThroughTheirOwnCameraAndTheDeeperCameraDrawsOnTop) {
    auto hudAt = [&](const char* name, Vector3 at, float depth) {
        GameObject* root = GameObject::Create(name);
        root->AddComponent<HudRoot>();
        root->transform()->setPosition(at);
        Camera* cam = hudCamera(LayerMask{1u << kUILayer});
        cam->depth = depth;
        // Passing false keeps the camera's local pose, which is the origin, so it moves to the
        // place of its root. The widgets below are given world positions before they are parented,
        // and must keep them to land in mid-screen.
        cam->transform()->SetParent(root->transform(), false);
        return root;
    };
    GameObject* level = hudAt("NGUI", {0, 200, 0}, 11);
    GameObject* camcorder = hudAt("HUD", {0, 100, 0}, 10);
    auto* pause = widget<HudLabel>({0, 200, 1}, {1, 1, 1});
    pause->transform()->SetParent(level->transform());
    pause->depth = 0;
    auto* panel = widget<HudSprite>({0, 100, 1}, {1, 1, 1});
    panel->transform()->SetParent(camcorder->transform());
    panel->spriteName = "panel";
    panel->depth = 4;

    std::vector<UIDrawable> list = hud();
    ASSERT_EQ(list.size(), 2u);
    EXPECT_EQ(list[0].source, panel);
    EXPECT_EQ(list[1].source, pause) << "the level's HUD camera is deeper";
    for (const UIDrawable& d : list) {  // both in the middle of the screen
        // Each widget is 72 pixels square around (640, 360), so its corner is at 640 - 36 = 604
        // and 360 - 36 = 324. Seen through the other HUD's camera it would be 100 metres off, far
        // outside a view 10 metres high.
        EXPECT_NEAR(d.rect.x, 604, 0.5);
        EXPECT_NEAR(d.rect.y, 324, 0.5);
    }
}

// The scene does have a camera, but without a HudCamera component beside it the toolkit has
// nothing to be seen through.
TEST_F(GuiLayoutTest, WithoutAHudCameraTheToolkitListsNothing) {
    GameObject::Create("World")->AddComponent<Camera>();
    widget<HudSprite>({0, 0, 1}, {1, 1, 1});
    EXPECT_TRUE(hud().empty());
}

}  // namespace
