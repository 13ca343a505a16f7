#pragma once
// A canvas slider, left (minValue) to right (maxValue). A press on it, and dragging while
// pressed, sets the value from the pointer's place along its rectangle.
#include "platform/core/FieldTraits.h"

namespace engine {

class UISlider : public Behaviour {
public:
    float minValue = 0;
    float maxValue = 1;
    bool wholeNumbers = false;  // values are rounded to integers
    bool interactable = true;
    // Raised with the new value whenever it changes: listeners without an argument of their
    // own get the value; code can subscribe to valueChanged.
    LevelEvent onValueChanged;
    Event<float> valueChanged;

    float value() const { return value_; }
    void setValue(float v);  // clamped to min..max (rounded with wholeNumbers)
    float normalizedValue() const;
    void setNormalizedValue(float t);  // 0..1 over min..max

    void Awake() override;

    ENGINE_REFLECT(UISlider, FIELDS(minValue, maxValue, wholeNumbers, interactable, onValueChanged)
                                 FIELD_AS(value_, "value"))

private:
    float constrained(float v) const;
    float value_ = 0;
};

}  // namespace engine
