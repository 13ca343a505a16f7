#pragma once
// Relays colliders tagged "CameraTOFF" (the family of CameraZoneRelay.h).
#include "camera/CameraZoneRelay.h"

namespace Utility {

class PlayerCameraTOFF : public CameraZoneRelay {
public:
    PlayerCameraTOFF() : CameraZoneRelay("CameraTOFF") {}
    ENGINE_REFLECT(PlayerCameraTOFF, BASE(CameraZoneRelay))
};

}  // namespace Utility
