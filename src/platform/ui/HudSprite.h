#pragma once
// A toolkit sprite widget: a picture of the UI atlas by name, shown up to its fill amount
// (gauges such as the camcorder battery).
#include <string>

#include "platform/ui/HudWidget.h"

namespace engine {

class HudSprite : public HudWidget {
public:
    std::string spriteName;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

    ENGINE_REFLECT(HudSprite,
                   BASE(HudWidget) FIELDS(spriteName) FIELD_AS(fillAmount_, "fillAmount"))

private:
    float fillAmount_ = 1;
};

}  // namespace engine
