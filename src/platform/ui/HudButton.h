#pragma once
// A toolkit button: tapped through its collider (and the UI camera), it runs onClick and sends
// "OnClick" to its own object; pressing and releasing send "OnPress" with true and false. A
// button without a collider cannot be tapped (it warns when it starts).
#include "platform/core/FieldTraits.h"

namespace engine {

class HudButton : public Behaviour {
public:
    bool isEnabled = true;  // false: taps do nothing
    LevelEvent onClick;

    void Start() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

    ENGINE_REFLECT(HudButton, FIELDS(isEnabled, onClick))
};

}  // namespace engine
