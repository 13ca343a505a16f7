#pragma once
// A canvas picture; fill amount shows a part of it (progress bars, gauges).
#include "platform/core/FieldTraits.h"
#include "platform/ui/GUI.h"

namespace engine {

class UIImage : public Behaviour {
public:
    Ref<Texture> sprite;
    Color color = Color::white;
    bool raycastTarget = true;  // takes the pointer, so elements under it are not hit

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

    ENGINE_REFLECT(UIImage,
                   FIELDS(sprite, color, raycastTarget) FIELD_AS(fillAmount_, "fillAmount"))

private:
    float fillAmount_ = 1;
};

}  // namespace engine
