/*
 * Swaps the label's wording once, on desktops; elsewhere the label is never looked up, so a
 * missing one goes unreported.
 */
#include "settings/DesktopText.h"

#include "platform/core/Application.h"
#include "platform/ui/HudLabel.h"

using namespace engine;

void DesktopText::Awake() {
    if (!Application::isDesktop()) return;
    if (HudLabel* label = GetComponent<HudLabel>()) {
        label->setText(text);
        return;
    }
    Log::warning(gameObject()->path() + ": DesktopText has no HudLabel to rewrite");
}
