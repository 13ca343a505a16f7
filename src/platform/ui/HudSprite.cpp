/*
 * Keeps the fill share within 0..1, so 1.5 is stored as 1.
 */
#include "platform/ui/HudSprite.h"

#include <algorithm>

namespace engine {

void HudSprite::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
