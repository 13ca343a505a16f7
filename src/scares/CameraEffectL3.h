#pragma once
// A level-long fit: half a second after it starts the view shakes hard and bobs high and the
// run control is taken away, until AmnesiaOFF gives both back.
#include "platform/core/Engine.h"

class CameraEffectL3 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PlayerCamera;  // the first-person camera
    engine::Ref<engine::GameObject> PlayerRun;     // the on-screen run control

    void Start() override;
    void AmnesiaON();  // the fit again, run control untouched
    void AmnesiaOFF();
    engine::Co AmnesiaONC();
    engine::Co AmnesiaONC1();
    engine::Co AmnesiaOFFC();

    ENGINE_REFLECT(CameraEffectL3, FIELDS(PlayerCamera, PlayerRun),
                   OPS(AmnesiaON, AmnesiaOFF, AmnesiaONC, AmnesiaONC1, AmnesiaOFFC))

private:
    void shake(float speed, float bobCap);
};
