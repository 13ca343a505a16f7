#pragma once
// What every widget of the 2D toolkit has: a depth (higher draws on top among widgets) and a
// colour whose alpha fades it. Members of the family:
//
// | widget     | what it shows                                 |
// |------------|-----------------------------------------------|
// | HudLabel   | text (changes are reported to the trace)      |
// | HudSprite  | a sprite by name, partly filled (fillAmount)  |
// | HudTexture | a whole texture                               |
#include "platform/core/FieldTraits.h"

namespace engine {

class HudWidget : public Behaviour {
public:
    int depth = 0;
    Color color = Color::white;

    float alpha() const { return color.a; }
    void setAlpha(float a) { color.a = a; }

    ENGINE_REFLECT(HudWidget, FIELDS(depth, color))

protected:
    HudWidget() = default;  // only its members are made
    HudWidget(const HudWidget&) = default;
};

}  // namespace engine
