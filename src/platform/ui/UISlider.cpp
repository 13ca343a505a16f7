/*
 * Holds the value to the range: Awake corrects level data silently, while setValue raises both
 * events once a changed value is stored.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>
#include <cmath>

namespace engine {

float UISlider::constrained(float v) const {
    // The range may run backwards, as 10 to 0, but std::clamp needs its bounds in order.
    float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
    v = std::clamp(v, lo, hi);
    return wholeNumbers ? std::round(v) : v;
}

void UISlider::Awake() {
    value_ = constrained(value_);  // level data may hold a value outside the range
}

void UISlider::setValue(float v) {
    v = constrained(v);
    if (v == value_) return;
    value_ = v;
    onValueChanged.Invoke(OpArg(v));
    valueChanged(v);
}

float UISlider::normalizedValue() const {
    return maxValue == minValue ? 0 : (value_ - minValue) / (maxValue - minValue);
}

void UISlider::setNormalizedValue(float t) {
    // From 10 to 0, a t of 0.25 gives 7.5.
    setValue(minValue + (maxValue - minValue) * std::clamp(t, 0.0f, 1.0f));
}

}  // namespace engine
