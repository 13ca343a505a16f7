#pragma once
// A toolkit button: tapped through its collider (and the UI camera), it runs onClick and sends
// "OnClick" to its own object; pressing and releasing send "OnPress" with true and false. A
// button without a collider cannot be tapped (it warns when it starts).
//
// On a desktop a key may click it too, whenever a tap could: its object active, the button
// enabled, its collider on. A button shown in the frame its key went down (the night-vision
// off button that the on button's click reveals) has its first Update in the next frame, so
// two buttons that swap on one key take turns. While a panel is open only keys of buttons
// inside an open panel answer.
#include "platform/core/FieldTraits.h"
#include "platform/input/Input.h"

namespace engine {

class HudButton : public Behaviour {
public:
    bool isEnabled = true;  // false: taps do nothing
    LevelEvent onClick;
    KeyCode key = KeyCode::None;  // the desktop key that clicks it; None: taps only

    void Start() override;
    void Update() override;
    void OnPointerDown() override;
    void OnPointerUp() override;
    void OnPointerClick() override;

    ENGINE_REFLECT(HudButton, FIELDS(isEnabled, onClick, key))

private:
    bool tappable() const;
    bool keyAnswers() const;
};

}  // namespace engine
