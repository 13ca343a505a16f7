/*
 * Stores the shown share clamped: -0.2 becomes 0.
 */
#include "platform/ui/UIImage.h"

#include <algorithm>

namespace engine {

void UIImage::setFillAmount(float amount) {
    fillAmount_ = std::clamp(amount, 0.0f, 1.0f);
}

}  // namespace engine
