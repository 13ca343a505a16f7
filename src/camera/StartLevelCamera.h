#pragma once
// Switches off the extra cameras of a level when it starts.
#include "platform/core/Engine.h"

class StartLevelCamera : public engine::Behaviour {
public:
    // Components whose objects carry the cameras to switch off.
    engine::Ref<engine::Component> PlayerCamera, PlayerCamera1, PlayerCamera2;

    void Start() override;

    ENGINE_REFLECT(StartLevelCamera, FIELDS(PlayerCamera, PlayerCamera1, PlayerCamera2))
};
