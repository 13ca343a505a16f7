#pragma once
// The engine's UI canvas: the root of a tree of UI elements drawn over the scene. Switching it
// off (or its object) hides and disables everything under it.
#include "platform/core/FieldTraits.h"

namespace engine {

class Canvas : public Behaviour {
public:
    int sortingOrder = 0;  // among canvases: higher draws (and takes the pointer) on top

    ENGINE_REFLECT(Canvas, FIELDS(sortingOrder))
};

}  // namespace engine
