#pragma once
// The camera-zone relays: a trigger volume that passes colliders of one tag on to the events
// the level data binds, each listener getting the collider (unless it names its own argument).
// Colliders with other tags are ignored.
#include "platform/core/Engine.h"

namespace Utility {

class CameraZoneRelay : public engine::Behaviour {
public:
    engine::LevelEvent onEnter, onStay, onExit;

    void OnTriggerEnter(engine::Collider* other) override { relay(onEnter, other); }
    void OnTriggerStay(engine::Collider* other) override { relay(onStay, other); }
    void OnTriggerExit(engine::Collider* other) override { relay(onExit, other); }

    ENGINE_REFLECT(CameraZoneRelay, FIELDS(onEnter, onStay, onExit))

protected:
    explicit CameraZoneRelay(const char* tag) : tag_(tag) {}
    CameraZoneRelay(const CameraZoneRelay&) = default;

private:
    void relay(const engine::LevelEvent& event, engine::Collider* other);
    const char* tag_;  // of the colliders passed on
};

// clang-format off
class PlayerCameraT    : public CameraZoneRelay { public: PlayerCameraT()    : CameraZoneRelay("CameraT") {}    ENGINE_REFLECT(PlayerCameraT, BASE(CameraZoneRelay)) };
class PlayerCameraTOFF : public CameraZoneRelay { public: PlayerCameraTOFF() : CameraZoneRelay("CameraTOFF") {} ENGINE_REFLECT(PlayerCameraTOFF, BASE(CameraZoneRelay)) };
// clang-format on

}  // namespace Utility
