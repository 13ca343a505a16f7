// The canvas UI: rectangles from anchors, hit tests for buttons and sliders, and texts that
// report their changes.
#include "UITestSupport.h"

using namespace engine;
using namespace uitest;

namespace {

// Drives the canvas UI with a simulated pointer on a 1280 x 720 screen and checks what reaches the
// listeners. The fixture's helpers build canvases, elements and buttons, and each button gets a
// Receiver next to it, which writes lines such as under.Clicked to a shared journal. The pointer
// tests press, move and release and then compare the journal, so order and repeats count as well
// as presence. The others set rectangles, slider values, texts and fill amounts directly, without
// a pointer.
class CanvasTest : public UITest {
protected:
    GameObject* canvas(const char* name, int sortingOrder = 0) {
        GameObject* go = GameObject::Create(name);
        go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
        return go;
    }
    // An element of `size` pixels centred `at` from the screen centre.
    GameObject* element(const char* name, GameObject* parent, Vector2 at, Vector2 size) {
        return RectTransform::CreateElement(name, parent, at, size);
    }
    UIButton* button(const char* name, GameObject* parent, Vector2 at, Vector2 size = {200, 100}) {
        GameObject* go = element(name, parent, at, size);
        auto* b = go->AddComponent<UIButton>();
        b->onClick.listeners.push_back(listener(go->AddComponent<Receiver>(), "Clicked"));
        return b;
    }
    // Half of 1280 x 720. Elements are placed relative to this point, while pointer positions are
    // absolute pixels, so the tests add it.
    static constexpr Vector2 kCentre{640, 360};
};

TEST_F(CanvasTest, ScreenRectFollowsAnchorsPivotAndParent) {
    struct Case {
        const char* name;
        Vector2 anchorMin, anchorMax, pivot, anchoredPosition, sizeDelta;
        Rect expected;  // bottom-left pixels of a 1280 x 720 screen
    };
    // The pivot lands at the anchor plus anchoredPosition: the centred case gives 640 + 10 - 100 /
    // 2 = 600 and 360 + 20 - 50 / 2 = 355. With the anchors apart, sizeDelta is added to the span
    // between them, so -20 makes 1280 into 1260.
    const Case cases[] = {
        {"centred",
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {0.5f, 0.5f},
         {10, 20},
         {100, 50},
         {600, 355, 100, 50}},
        {"stretched with a margin",
         {0, 0},
         {1, 1},
         {0.5f, 0.5f},
         {0, 0},
         {-20, -20},
         {10, 10, 1260, 700}},
        {"top-left corner, pivot at its top-left",
         {0, 1},
         {0, 1},
         {0, 1},
         {5, -5},
         {40, 30},
         {5, 685, 40, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto* rt = GameObject::Create(c.name)->AddComponent<RectTransform>();
        rt->anchorMin = c.anchorMin;
        rt->anchorMax = c.anchorMax;
        rt->pivot = c.pivot;
        rt->anchoredPosition = c.anchoredPosition;
        rt->sizeDelta = c.sizeDelta;
        EXPECT_EQ(rt->screenRect(), c.expected);
    }
    // A child is placed in its parent's rectangle: the centre of a 200 x 100 parent at the
    // screen's centre, moved 10 px right.
    GameObject* parent = element("parent", nullptr, {0, 0}, {200, 100});
    GameObject* child = element("child", parent, {10, 0}, {20, 20});
    child->GetComponent<RectTransform>()->anchorMin = {1, 1};  // the parent's top-right
    child->GetComponent<RectTransform>()->anchorMax = {1, 1};
    // The parent covers 540..740 by 310..410. The child's centre lies 10 px right of its top-right
    // corner, at 750, 410, and half of the child's 20 px comes off each way.
    EXPECT_EQ(child->GetComponent<RectTransform>()->screenRect(), Rect(740, 400, 20, 20));
}

TEST_F(CanvasTest, AClickRunsTheTopmostButtonUnderThePointerOnly) {
    struct Case {
        const char* name;
        Vector2 at;
        Strings clicked;
    };
    GameObject* low = canvas("low");
    button("under", low, {0, 0});
    button("over", low, {50, 0});  // later in the tree: drawn on top where they overlap
    GameObject* high = canvas("high", 5);
    button("onTop", high, {-300, 0});
    button("coveredByHigh", low, {-300, 0});  // later in the tree, but on a lower canvas
    button("blocked", low, {0, -200});
    element("panel", low, {0, -200}, {100, 100})->AddComponent<UIImage>();  // a picture on top
    // The button under spans x 540..740 and over spans 590..790, so 560 hits under alone and 660
    // hits both. The image has no listener, yet the button below it must stay silent.
    const Case cases[] = {
        {"only the lower button there", kCentre + Vector2{-80, 0}, {"under.Clicked"}},
        {"overlap: the later one", kCentre + Vector2{20, 0}, {"over.Clicked"}},
        {"higher canvas wins", kCentre + Vector2{-300, 0}, {"onTop.Clicked"}},
        {"an image on top blocks", kCentre + Vector2{0, -200}, {}},
        {"nothing there", {5, 5}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The journal is shared static state, so each row starts by emptying it.
        Receiver::journal.clear();
        click(c.at);
        EXPECT_EQ(Receiver::journal, c.clicked);
    }
}

TEST_F(CanvasTest, PressAndReleaseMustLandOnTheSameButtonOfAnEnabledCanvas) {
    GameObject* root = canvas("root");
    button("a", root, {-200, 0});
    button("b", root, {200, 0});
    press(kCentre + Vector2{-200, 0});
    // Moves the held pointer from a to b, so the release lands on another button than the press
    // and neither may click.
    Input::setPointer(kCentre.x + 200, kCentre.y);
    release();
    EXPECT_TRUE(Receiver::journal.empty());
    root->GetComponent<Canvas>()->setEnabled(false);
    click(kCentre + Vector2{200, 0});
    EXPECT_TRUE(Receiver::journal.empty());
}

TEST_F(CanvasTest, SliderTakesItsValueFromWhereItIsPressedAndDragged) {
    GameObject* root = canvas("root");
    GameObject* go = element("volume", root, {0, 0}, {400, 40});  // x 440..840
    auto* slider = go->AddComponent<UISlider>();
    slider->minValue = 0;
    slider->maxValue = 3;
    slider->wholeNumbers = true;
    slider->onValueChanged.listeners.push_back(listener(go->AddComponent<Receiver>(), "Value"));
    press({440 + 400 * 0.4f, 360});  // 1.2 rounds to 1
    EXPECT_EQ(slider->value(), 1);
    Input::setPointer(440 + 400 * 0.9f, 360);  // dragging while held: 2.7 rounds to 3
    // The slider picks up the moved pointer during this tick, while the press is still held.
    rt.tick(kDt);
    EXPECT_EQ(slider->value(), 3);
    release();
    // The release adds no third entry, as it leaves the value at 3.
    EXPECT_EQ(Receiver::journal, (Strings{"volume.Value:1.000000", "volume.Value:3.000000"}));
}

TEST_F(CanvasTest, SliderValueIsClampedAndRaisesOnlyOnChange) {
    auto* slider = GameObject::Create("s")->AddComponent<UISlider>();
    slider->minValue = -1;
    slider->maxValue = 1;
    std::vector<float> seen;
    slider->valueChanged.add([&](float v) { seen.push_back(v); });
    slider->setValue(5);
    slider->setValue(1);
    slider->setValue(-0.25f);
    slider->setValue(-9);
    // 5 is held at 1, so setting 1 next changes nothing and is not reported; -9 ends at -1.
    EXPECT_EQ(seen, (std::vector<float>{1, -0.25f, -1}));
}

TEST_F(CanvasTest, TextChangesAreReportedOnceEach) {
    auto* ui = GameObject::Create("t")->AddComponent<UIText>();
    auto* hud = GameObject::Create("h")->AddComponent<HudLabel>();
    for (const char* t : {"Saved", "Saved", "Empty"}) {
        ui->setText(t);
        hud->setText(t);
    }
    // Each round sets both labels, so a text shows up twice, once from each; the repeated Saved
    // adds nothing.
    EXPECT_EQ(guiTexts, (Strings{"Saved", "Saved", "Empty", "Empty"}));
}

TEST_F(CanvasTest, FillAmountsStayWithinZeroToOne) {
    auto* image = GameObject::Create("i")->AddComponent<UIImage>();
    auto* sprite = GameObject::Create("s")->AddComponent<HudSprite>();
    for (auto [given, kept] : {std::pair{0.3f, 0.3f}, {-2.0f, 0.0f}, {7.0f, 1.0f}}) {
        image->setFillAmount(given);
        sprite->setFillAmount(given);
        EXPECT_EQ(image->fillAmount(), kept);
        EXPECT_EQ(sprite->fillAmount(), kept);
    }
}

}  // namespace
