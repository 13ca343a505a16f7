/*
 * Compares before storing, so setting an equal text again reports nothing.
 */
#include "platform/ui/HudLabel.h"

#include "platform/core/Observe.h"

namespace engine {

void HudLabel::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    observe::guiText()(text_);
}

}  // namespace engine
