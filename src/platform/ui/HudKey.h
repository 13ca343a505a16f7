#pragma once
// An on-screen key: while the toolkit button on the same object is held down (a finger or the
// mouse on it), `key` is held as a keyboard would hold it, so the controls that read only keys
// (a knob door's E, the lock's Q) work by touch too. As with a keyboard, the press shows from
// the next frame. A key held when the object goes away or is switched off is let go.
#include "platform/core/FieldTraits.h"
#include "platform/input/Input.h"

namespace engine {

class HudKey : public Behaviour {
public:
    KeyCode key = KeyCode::None;

    // What HudButton sends as it is pressed and released.
    void OnPress(bool down);
    void OnDisable() override;

    ENGINE_REFLECT(HudKey, FIELDS(key), OPS(OnPress))

private:
    void release();
    KeyCode held_ = KeyCode::None;  // the key this one holds down now
};

}  // namespace engine
