/*
 * Finds what the player's view rests on once a frame and draws that thing's prompt beneath the
 * crosshair. Start links the player and its camera, Update stores the prompt, and OnGUI draws the
 * stored copy without casting a ray again. Update and OnGUI both ask showing(), so death or an
 * open panel hides the HUD and empties the stored text at the next Update.
 */
#include "platform/fps/PlayerHud.h"

#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/input/Input.h"
#include "platform/physics/Physics.h"
#include "platform/ui/GUI.h"

namespace engine {

namespace {
// Outlives each call, so aimedPrompt() can return it by reference.
const std::string kNothing;
constexpr float kPromptGap = 14;  // [px] between the crosshair's centre and the prompt
}  // namespace

void PlayerHud::Start() {
    player_ = GetComponent<PlayerEventHandler>();
    if (!player_) {
        Log::warning(gameObject()->path() +
                     ": PlayerHud needs a PlayerEventHandler on the same "
                     "object; no crosshair is drawn");
        return;
    }
    eye_ = player_->playerCamera();
}

// A player without a FirstPersonController still counts as in play; without a PlayerEventHandler
// nothing shows.
bool PlayerHud::showing() const {
    const PlayerEventHandler* p = player_.get();
    const FirstPersonController* legs = p ? p->controller() : nullptr;
    return p && !p->IsDead() && (!legs || legs->enabled()) && !Input::panelOpen();
}

const std::string& PlayerHud::aimedPrompt() const {
    const PlayerCamera* eye = eye_.get();
    RaycastHit hit;
    if (!eye ||
        !Physics::Raycast(eye->transform()->position(), eye->transform()->forward(), hit, reach))
        return kNothing;
    const GameObject* go = hit.gameObject();
    // The ray is not continued past the player's own body, so such a hit means no prompt.
    if (!go || go->transform()->IsChildOf(transform())) return kNothing;  // the player's own
    const auto* source = go->GetComponent<UsePromptSource>();
    return source ? source->usePrompt() : kNothing;
}

void PlayerHud::Update() {
    const std::string& now = showing() ? aimedPrompt() : kNothing;
    if (now != prompt_.v) prompt_.v = now;
}

void PlayerHud::OnGUI() {
    if (!showing()) return;
    GUI::color = Color::white;
    GUI::depth = drawDepth;
    float cx = float(Screen::width()) / 2, cy = float(Screen::height()) / 2;
    const PlayerEventHandler* p = player_.get();
    if (p && p->crosshairVisible()) {
        const Texture* t = p->crosshair();
        float w = float(t->width), h = float(t->height);
        // Drawn at the texture's own size: 32 px wide on a 1920 px screen, it starts at x = 960 -
        // 16 = 944.
        GUI::DrawTexture(Rect(cx - w / 2, cy - h / 2, w, h), t);
    }
    if (prompt_.v.empty()) return;
    GUIStyle style = GUI::labelStyle();
    style.fontSize = promptSize;
    style.alignment = TextAnchor::UpperCenter;
    GUI::Label(Rect(cx - 300, cy + kPromptGap, 600, float(promptSize) * 2), prompt_.v, style);
}

}  // namespace engine
