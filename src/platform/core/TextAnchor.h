#pragma once
// Where a text sits in its box: shared by 3D text, the GUI and the canvas UI.
#include "platform/core/FieldTraits.h"

namespace engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight,
};

}  // namespace engine

ENGINE_ENUM_NAMES(engine::TextAnchor, UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter,
                  MiddleRight, LowerLeft, LowerCenter, LowerRight)
