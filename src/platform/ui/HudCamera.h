#pragma once
// Marks the render Camera on its object as the UI camera: taps are cast through it before any
// world camera, so a toolkit button in front of the scene takes the tap.
#include "platform/core/FieldTraits.h"

namespace engine {

class HudCamera : public Behaviour {
public:
    ENGINE_REFLECT(HudCamera)
};

}  // namespace engine
