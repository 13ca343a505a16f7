// The 2D toolkit: buttons tapped through the UI camera, and tweens over time.
#include <algorithm>

#include "UITestSupport.h"
#include "platform/physics/Physics.h"
#include "platform/render/Camera.h"

using namespace engine;
using namespace uitest;

namespace {

// Sends taps and key presses through Input, steps the runtime, and reads what the buttons did from
// Receiver's journal, whose lines keep the order of the calls. HudTest lines buttons up on one
// axis so that a single screen point lies over them, and HudKeyTest gives the same buttons keys.
// New buttons and cameras get a tick before any input, because they have to start first. The tween
// tests need no camera: they step by kDt and compare the driven property with a value worked out
// by hand.
constexpr int kUILayer = 5;

class HudTest : public UITest {
protected:
    Camera* camera(const char* name, float depth, LayerMask mask, bool ui) {
        GameObject* go = GameObject::Create(name);
        auto* cam = go->AddComponent<Camera>();
        cam->depth = depth;
        cam->cullingMask = mask;
        // Without a HudCamera this is a plain world camera, which lets a test set the two kinds
        // against each other.
        if (ui) go->AddComponent<HudCamera>();
        return cam;
    }
    // A toolkit button straight ahead of the cameras, `z` metres away.
    HudButton* button(const char* name, float z, int layer = kUILayer) {
        GameObject* go = GameObject::Create(name);
        go->setLayer(layer);
        go->transform()->setPosition({0, 0, z});
        // Two wide and high but only 0.1 deep, so buttons at z 2, 5 and 8 stand apart, one behind
        // the other, on the ray through kCentre.
        go->AddComponent<BoxCollider>()->setSize({2, 2, 0.1f});
        auto* receiver = go->AddComponent<Receiver>();
        auto* b = go->AddComponent<HudButton>();
        // The listener writes the "Clicked" line. OnPress and OnClick are not wired here, so those
        // lines in the journal come from the button calling the other components of its object.
        b->onClick.listeners.push_back(listener(receiver, "Clicked"));
        return b;
    }
    // Half of the 1280 x 720 screen that the UITest constructor resets to.
    static constexpr Vector2 kCentre{640, 360};
};

TEST_F(HudTest, ATapRunsTheFrontButtonThroughTheUICameraAndNotTheOneBehind) {
    camera("ui", -5, LayerMask{1u << kUILayer}, true);
    // A world camera drawn later, with a closer world object on the ray: the UI camera is
    // still tried first.
    camera("world", 10, LayerMask{~(1u << kUILayer)}, false);
    // On layer 0, which the world camera's mask holds and the UI camera's does not. At z 2 it is
    // the nearest of the three, so it would take the tap if the world camera were asked first.
    button("crate", 2, 0);
    button("front", 5);
    button("behind", 8);
    rt.tick(kDt);  // colliders and cameras settle in
    click(kCentre);
    // The exact list also fixes the order: press, release, the onClick listeners, then OnClick. A
    // line from "crate" or "behind" would fail it.
    EXPECT_EQ(Receiver::journal, (Strings{"front.OnPress:true", "front.OnPress:false",
                                          "front.Clicked", "front.OnClick"}));
}

TEST_F(HudTest, ATapOnNothingOrOnADisabledButtonDoesNothing) {
    camera("ui", 0, LayerMask{1u << kUILayer}, true);
    button("off", 5)->isEnabled = false;
    rt.tick(kDt);
    // The first tap lands on the disabled button and the second, near the bottom-left corner,
    // misses it.
    click(kCentre);
    click({10, 10});
    EXPECT_TRUE(Receiver::journal.empty());
}

TEST_F(HudTest, AButtonWithoutAColliderWarnsThatItCannotBeTapped) {
    LogCapture log;
    GameObject::Create("bare")->AddComponent<HudButton>();
    rt.tick(kDt);
    EXPECT_TRUE(log.contains("HudButton on 'bare' has no collider"));
}

TEST_F(HudTest, AButtonsFaceLightsWhileThePointerIsOverItAndNotAfter) {
    camera("ui", 0, LayerMask{1u << kUILayer}, true);
    HudButton* b = button("start", 5);
    // The renderer sits on a child while HoverLook and the collider are on the button, so the look
    // has to reach the faces below its own object.
    GameObject* face = GameObject::Create("Face", b->gameObject());
    face->setLayer(kUILayer);
    auto material = Material::Create(Shader::Find("Unlit/Color"), "MenuButton");
    const Color dark{0.16f, 0.17f, 0.2f, 1};
    material->setColor(dark);
    auto* renderer = face->AddComponent<MeshRenderer>();
    renderer->sharedMaterials = {material.get()};
    auto* hover = b->gameObject()->AddComponent<HoverLook>();
    // Asks for the material the renderer would draw with, which may differ from the shared one
    // while the face is lit.
    auto colour = [&] { return renderer->materialForDrawing(0)->color(); };

    Input::setPointer(kCentre.x, kCentre.y);
    rt.tick(kDt);
    EXPECT_TRUE(hover->lit());
    EXPECT_EQ(colour(), hover->hoverColor);
    EXPECT_EQ(material->color(), dark) << "other buttons of the same material stay as they are";
    Input::setPointer(10, 10);
    rt.tick(kDt);
    EXPECT_EQ(colour(), dark);

    Input::setPointer(kCentre.x, kCentre.y);
    rt.tick(kDt);
    // No tick follows before the check, so hiding the object has to put the colour back at once
    // and not wait for a next frame.
    b->gameObject()->SetActive(false);  // its panel closes under the pointer
    EXPECT_EQ(colour(), dark);
}

// Desktop keys on toolkit buttons: a key clicks whenever a tap could, one press is one click
// even for two buttons that swap on the same key, and an open panel keeps the keys of the HUD
// behind it quiet.
class HudKeyTest : public HudTest {
protected:
    HudButton* keyed(const char* name, KeyCode key, GameObject* parent = nullptr) {
        HudButton* b = button(name, 5);
        if (parent) b->transform()->SetParent(parent->transform());
        // Set before the button's first tick. The key tests make no camera and press no pointer
        // button, so the clicks they count come from keys.
        b->key = key;
        return b;
    }
    // One frame down and one frame up, so the key is released again on return and a second call is
    // a new press.
    void pressKey(KeyCode key) {
        Input::setKey(key, true);
        rt.tick(kDt);
        Input::setKey(key, false);
        rt.tick(kDt);
    }
    // Counts the listener's line alone; an OnClick line from the same click does not match and is
    // not counted twice.
    int clicks(const char* name) const {
        return int(std::count(Receiver::journal.begin(), Receiver::journal.end(),
                              std::string(name) + ".Clicked"));
    }
};

TEST_F(HudKeyTest, AKeyClicksItsButtonOnlyWhileATapCould) {
    struct Case {
        const char* what;
        // Applied after the button has had a tick, so each case spoils a working button and not
        // one that never started.
        void (*spoil)(HudButton*);
        int clicks;
    } cases[] = {
        {"tappable", [](HudButton*) {}, 1},
        {"button switched off", [](HudButton* b) { b->isEnabled = false; }, 0},
        {"collider off", [](HudButton* b) { b->GetComponent<BoxCollider>()->setEnabled(false); },
         0},
        {"object hidden", [](HudButton* b) { b->gameObject()->SetActive(false); }, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The journal is static and outlives each case; clicks left from the one before would be
        // added to this count.
        Receiver::journal.clear();
        HudButton* b = keyed("record", KeyCode::R);
        rt.tick(kDt);
        c.spoil(b);
        pressKey(KeyCode::R);
        // No button has this key, so a click caused by it would push the count above the expected
        // one.
        pressKey(KeyCode::T);
        EXPECT_EQ(clicks("record"), c.clicks);
        Destroy(b->gameObject());
        rt.tick(kDt);
    }
}

TEST_F(HudKeyTest, TwoButtonsThatSwapOnOneKeyTakeTurns) {
    // Whichever of the two runs first in the frame, the one it reveals waits for the next press.
    for (bool onFirst : {true, false}) {
        SCOPED_TRACE(onFirst ? "the on button first" : "the off button first");
        HudButton* first = keyed("first", KeyCode::N);
        HudButton* second = keyed("second", KeyCode::N);
        GameObject* on = (onFirst ? first : second)->gameObject();
        GameObject* off = (onFirst ? second : first)->gameObject();
        // Each listener hides its own button and shows the other. If the revealed button took the
        // same press as well, it would swap them straight back and the press would seem to do
        // nothing.
        on->GetComponent<HudButton>()->onClick.AddListener(
            [=] { on->SetActive(false), off->SetActive(true); });
        off->GetComponent<HudButton>()->onClick.AddListener(
            [=] { off->SetActive(false), on->SetActive(true); });
        rt.tick(kDt);  // both have started
        off->SetActive(false);
        // `on` is showing at the start, so the first press reveals `off`, the second brings `on`
        // back, and four presses go twice round.
        for (bool offShown : {true, false, true, false}) {
            pressKey(KeyCode::N);
            EXPECT_EQ(off->activeSelf(), offShown);
            EXPECT_EQ(on->activeSelf(), !offShown);
        }
        Destroy(on);
        Destroy(off);
        rt.tick(kDt);
    }
}

TEST_F(HudKeyTest, WhileAPanelIsOpenOnlyItsOwnButtonsAnswerTheirKeys) {
    GameObject* panel = GameObject::Create("pause");
    // The panel counts as open through this component on its root, and "resume" is a child of that
    // root, while "record" stands outside it.
    panel->AddComponent<PanelOpen>();
    keyed("record", KeyCode::R);
    keyed("resume", KeyCode::Return, panel);
    rt.tick(kDt);
    EXPECT_TRUE(Input::panelOpen());
    pressKey(KeyCode::R);
    pressKey(KeyCode::Return);
    EXPECT_EQ(clicks("record"), 0);
    EXPECT_EQ(clicks("resume"), 1);

    // Hiding the panel closes it without a tick. The same R press that gave no click above now
    // gives one.
    panel->SetActive(false);
    EXPECT_FALSE(Input::panelOpen());
    pressKey(KeyCode::R);
    EXPECT_EQ(clicks("record"), 1);
}

TEST_F(HudKeyTest, APanelIsOpenWhileAnyOwnerHoldsItOpenAndAGoneOwnerCountsAsClosed) {
    GameObject* a = GameObject::Create("notebook");
    GameObject* b = GameObject::Create("close-up");
    Input::setPanelOpen(a, true);
    Input::setPanelOpen(b, true);
    Input::setPanelOpen(a, true);  // twice is once
    // One close has to undo both opens of `a`. If opens were counted, `a` would still hold the
    // panel open at the last check, after `b` is gone.
    Input::setPanelOpen(a, false);
    EXPECT_TRUE(Input::panelOpen());
    Destroy(b);
    rt.tick(kDt);
    EXPECT_FALSE(Input::panelOpen());
}

TEST_F(HudTest, TweenFactorOverTimeFollowsItsStyleAndDelay) {
    struct Case {
        TweenStyle style;
        float delay;
        int frames;  // of 0.1 s
        float alpha;
        bool stillPlaying;
    };
    // Elapsed time is frames x 0.1 less the delay. Once with delay 0.3 after 5 frames gives 0.5 -
    // 0.3 = 0.2, and after 2 frames it still waits at 0. At 1.3 Loop wraps to 0.3, while PingPong
    // is on its way back at 2 - 1.3 = 0.7; at 2.4 it is going forward again at 0.4.
    const Case cases[] = {
        {TweenStyle::Once, 0, 5, 0.5f, true},      {TweenStyle::Once, 0, 15, 1, false},
        {TweenStyle::Once, 0.3f, 5, 0.2f, true},   {TweenStyle::Once, 0.3f, 2, 0, true},
        {TweenStyle::Loop, 0, 13, 0.3f, true},     {TweenStyle::PingPong, 0, 13, 0.7f, true},
        {TweenStyle::PingPong, 0, 24, 0.4f, true},
    };
    rt.tick(kDt);  // the first frame of a run lasts no time
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << "style " << int(c.style) << ", delay " << c.delay << ", "
                                        << c.frames << " frames");
        GameObject* go = GameObject::Create("fade");
        auto* sprite = go->AddComponent<HudSprite>();
        auto* tween = go->AddComponent<HudTween>();
        tween->style = c.style;
        tween->delay = c.delay;
        // With one second to run, and the default kind and ends, the sprite's alpha equals the
        // tween's factor.
        tween->duration = 1;
        for (int i = 0; i < c.frames; ++i) rt.tick(kDt);
        EXPECT_NEAR(sprite->alpha(), c.alpha, 1e-4);
        EXPECT_EQ(tween->enabled(), c.stillPlaying);
        Destroy(go);
        rt.flushDestroyed();
    }
}

TEST_F(HudTest, TweenKindsDriveTheirPropertyAndReverseAndResetWork) {
    rt.tick(kDt);  // the first frame of a run lasts no time
    GameObject* go = GameObject::Create("panel");
    auto* label = go->AddComponent<HudLabel>();
    auto* move = go->AddComponent<HudTween>();
    move->kind = TweenKind::Position;
    move->from = {0, 0, 0, 0};
    move->to = {10, -4, 2, 0};
    auto* tint = go->AddComponent<HudTween>();
    tint->kind = TweenKind::Color;
    tint->from = {1, 0, 0, 1};
    tint->to = {0, 0, 1, 0};
    tint->duration = 2;
    // Half a second takes `move` halfway, to (5, -2, 1), and `tint`, which lasts 2 seconds, a
    // quarter of the way: red 1 to 0.75, blue 0 to 0.25, alpha 1 to 0.75.
    for (int i = 0; i < 5; ++i) rt.tick(kDt);
    EXPECT_NEAR(go->transform()->localPosition().x, 5, 1e-4);
    EXPECT_NEAR(go->transform()->localPosition().y, -2, 1e-4);
    EXPECT_NEAR(label->color.r, 0.75f, 1e-4);
    EXPECT_NEAR(label->color.b, 0.25f, 1e-4);
    EXPECT_NEAR(label->color.a, 0.75f, 1e-4);

    move->PlayReverse();  // back from 0.5 towards `from`
    // The factor runs down from 0.5 by 0.2 to 0.3, which puts x at 3.
    for (int i = 0; i < 2; ++i) rt.tick(kDt);
    EXPECT_NEAR(go->transform()->localPosition().x, 3, 1e-4);
    move->ResetToBeginning();  // reversed: its beginning is `to`
    EXPECT_NEAR(go->transform()->localPosition().x, 10, 1e-4);
    // One frame more than the 10 that a full second takes, so rounding in the summed steps cannot
    // leave it short of its end. It must stop exactly on `from` and switch itself off.
    for (int i = 0; i < 11; ++i) rt.tick(kDt);
    EXPECT_EQ(go->transform()->localPosition(), Vector3(0, 0, 0));
    EXPECT_FALSE(move->enabled());
}

}  // namespace
