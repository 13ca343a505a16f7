#pragma once
// Marks the render Camera on its object as the UI camera: taps are cast through it before any
// world camera, so a toolkit button in front of the scene takes the tap.
#include <vector>

#include "platform/core/FieldTraits.h"

namespace engine {

struct PointerCamera;

class HudCamera : public Behaviour {
public:
    // Every enabled render camera as the pointer sees it: UI when its object has an enabled
    // HudCamera. This is the physics pointer's camera provider (set by the UI subsystem).
    static void pointerCameras(std::vector<PointerCamera>& out);

    ENGINE_REFLECT(HudCamera)
};

}  // namespace engine
