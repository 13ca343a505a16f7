// The player's HUD: the crosshair while playing, and under it the prompt of the usable thing it
// rests on, within reach and not through what stands in front; neither while a panel is open,
// the legs are off or the player is dead. While a panel is open the player also holds still.
#include <functional>

#include "FpsTestSupport.h"
#include "platform/ui/GUI.h"

using namespace engine;
using namespace fpstest;

namespace {

class Sign : public Behaviour, public UsePromptSource {
public:
    std::string text = "E: open";
    const std::string& usePrompt() const override { return text; }
    ENGINE_REFLECT_AS(Sign, "HudTestSign")
};

class Hud : public FpsTest {
protected:
    Hud() {
        events->defaultCrosshair = cross.get();
        events->ResetCrosshair();
        hud = player->AddComponent<PlayerHud>();
    }
    // A sign `metres` straight ahead of the eye.
    GameObject* sign(float metres) {
        GameObject* go = box("sign", eyePosition() + Vector3::forward * metres, {0.6f, 0.6f, 0.1f});
        go->AddComponent<Sign>();
        return go;
    }
    bool drew(GUIDrawKind kind, const std::string& what) const {
        for (const GUIDraw& d : GUI::drawList())
            if (d.kind == kind && (kind == GUIDrawKind::Label ? d.text : d.texture) == what)
                return true;
        return false;
    }

    std::unique_ptr<Texture2D> cross = Texture2D::Create("cross", 16, 16);
    PlayerHud* hud = nullptr;
};

TEST_F(Hud, ThePromptNamesWhatTheCrosshairRestsOnWithinReachAndOnlyInPlay) {
    struct Case {
        const char* what;
        std::function<void()> arrange;
        bool prompt, crosshair;
    } cases[] = {
        {"a sign within reach", [this] { sign(2); }, true, true},
        {"a sign beyond reach", [this] { sign(3.5f); }, false, true},
        {"a plain box in front of it",
         [this] {
             sign(2.5f);
             box("crate", eyePosition() + Vector3::forward, {0.6f, 0.6f, 0.1f});
         },
         false, true},
        {"looking away",
         [this] {
             sign(2);
             player->transform()->setRotation(Quaternion::Euler(0, 90, 0));
         },
         false, true},
        {"a panel open", [this] { Input::setPanelOpen(sign(2), true); }, false, false},
        {"the legs switched off",
         [this] {
             sign(2);
             controller->setEnabled(false);
         },
         false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        player->transform()->setRotation(Quaternion::identity);
        controller->setEnabled(true);
        c.arrange();
        rt.runFrames(2);
        EXPECT_EQ(hud->prompt(), c.prompt ? "E: open" : "");
        EXPECT_EQ(drew(GUIDrawKind::Label, "E: open"), c.prompt);
        EXPECT_EQ(drew(GUIDrawKind::Texture, "cross"), c.crosshair);
        for (const char* name : {"sign", "crate"})
            if (GameObject* go = GameObject::Find(name)) Destroy(go);
        rt.tick();
    }
}

TEST_F(Hud, TheDeadSeeNoCrosshairAndAnOpenPanelHoldsThePlayerStill) {
    GameObject* pause = GameObject::Create("pause");
    Input::setPanelOpen(pause, true);
    hold({KeyCode::W}, 1);
    EXPECT_NEAR(feet().z, 0, 0.001f);
    Input::setPanelOpen(pause, false);
    hold({KeyCode::W}, 1);
    EXPECT_GT(feet().z, 1);

    events->Dead.TryStart();
    rt.tick();
    EXPECT_FALSE(hud->showing());
    EXPECT_FALSE(drew(GUIDrawKind::Texture, "cross"));
}

}  // namespace
