/*
 * Tells Input that a panel opened or closed, identified by this component's pointer.
 */
#include "platform/ui/PanelOpen.h"

#include "platform/input/Input.h"

namespace engine {

void PanelOpen::OnEnable() {
    Input::setPanelOpen(this, true);
}

void PanelOpen::OnDisable() {
    Input::setPanelOpen(this, false);
}

}  // namespace engine
