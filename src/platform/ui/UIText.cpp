/*
 * Drops an unchanged text, so setting it every frame reports it once.
 */
#include "platform/ui/UIText.h"

#include "platform/core/Observe.h"

namespace engine {

void UIText::setText(std::string text) {
    if (text == text_) return;
    text_ = std::move(text);
    observe::guiText()(text_);
}

}  // namespace engine
