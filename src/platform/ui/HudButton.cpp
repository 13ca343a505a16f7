#include "platform/ui/HudButton.h"

#include "platform/core/Log.h"
#include "platform/physics/Collider.h"

namespace engine {

void HudButton::Start() {
    if (!GetComponent<Collider>())
        Log::warning("HudButton on '" + gameObject()->path() +
                     "' has no collider, so it cannot be tapped; add a BoxCollider");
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
