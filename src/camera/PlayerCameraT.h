#pragma once
// Relays colliders tagged "CameraT" (the family of CameraZoneRelay.h).
#include "camera/CameraZoneRelay.h"

namespace Utility {

class PlayerCameraT : public CameraZoneRelay {
public:
    PlayerCameraT() : CameraZoneRelay("CameraT") {}
    ENGINE_REFLECT(PlayerCameraT, BASE(CameraZoneRelay))
};

}  // namespace Utility
