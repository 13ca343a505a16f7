#pragma once
// A canvas button: a press and release over it (the topmost element there) runs onClick.
#include "platform/core/FieldTraits.h"

namespace engine {

class UIButton : public Behaviour {
public:
    bool interactable = true;
    LevelEvent onClick;

    ENGINE_REFLECT(UIButton, FIELDS(interactable, onClick))
};

}  // namespace engine
