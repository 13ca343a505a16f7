#pragma once
// While the player stands in the volume, the object is shoved once (a force and a torque for one
// step) with its sound, and the volume is gone.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class ForceOBJ : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> OBJAction;
    engine::Ref<engine::Transform> OBJPref;  // with a rigid body and an audio source
    float x = 0, y = 0, z = 0;               // [N] the force
    float x1 = 0, y1 = 0, z1 = 0;            // [N*m] the torque
    bool state = false;                      // shoved already

    void OnTriggerStay(engine::Collider* other) override;

    ENGINE_REFLECT(ForceOBJ, FIELDS(OBJAction, OBJPref, x, y, z, x1, y1, z1, state))
};
