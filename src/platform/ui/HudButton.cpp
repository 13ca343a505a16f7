/*
 * Runs a button's click from the pointer callbacks or its key. Update() checks the key and then
 * calls OnPointerClick(), so both ways share one path: onClick first, then the "OnClick" message.
 */
#include "platform/ui/HudButton.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"
#include "platform/ui/PanelOpen.h"

namespace engine {

void HudButton::Start() {
    if (!GetComponent<Collider>())
        Log::warning("HudButton on '" + gameObject()->path() +
                     "' has no collider, so it cannot be tapped; add a BoxCollider");
}

void HudButton::Update() {
    if (key == KeyCode::None || !Input::GetKeyDown(key)) return;
    // Repeats the conditions a tap needs, because a key press does not pass through the collider.
    if (tappable() && keyAnswers()) OnPointerClick();
}

bool HudButton::tappable() const {
    const Collider* c = GetComponent<Collider>();
    return isEnabled && c && c->enabled();
}

bool HudButton::keyAnswers() const {
    // With a panel open, the button must have a PanelOpen on itself or a parent.
    return !Input::panelOpen() || GetComponentInParent<PanelOpen>();
}

void HudButton::OnPointerDown() {
    if (isEnabled)
        gameObject()->SendMessage("OnPress", true, SendMessageOptions::DontRequireReceiver);
}

void HudButton::OnPointerUp() {
    if (isEnabled)
        gameObject()->SendMessage("OnPress", false, SendMessageOptions::DontRequireReceiver);
}

void HudButton::OnPointerClick() {
    if (!isEnabled) return;
    onClick.Invoke();
    gameObject()->SendMessage("OnClick", {}, SendMessageOptions::DontRequireReceiver);
}

}  // namespace engine
