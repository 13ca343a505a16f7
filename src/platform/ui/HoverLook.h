#pragma once
// A button's hover state: while the pointer is over the button's collider (the object this is
// on), its face is drawn in the hover colour, and in its own colour again when the pointer
// leaves or the button is hidden.
#include "platform/core/FieldTraits.h"
#include "platform/render/Renderer.h"

namespace engine {

class HoverLook : public Behaviour {
public:
    Ref<Renderer> face;                        // empty: the first renderer on it or below it
    Color hoverColor{0.34f, 0.37f, 0.46f, 1};  // the face's "_Color" while the pointer is over it

    bool lit() const { return lit_; }

    void OnPointerEnter() override;
    void OnPointerExit() override;
    void OnDisable() override;

    ENGINE_REFLECT(HoverLook, FIELDS(face, hoverColor))

private:
    Material* faceMaterial();  // the face's own copy, or null
    void light(bool on);

    bool lit_ = false;
    Color normal_;  // the face's colour before it was lit
};

}  // namespace engine
