#pragma once
// While the player is inside, the view blurs and the heartbeat object is shown.
#include "platform/core/Engine.h"

class TriggerEffect : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> PlayerCamera;  // carries the blur filter
    engine::Ref<engine::GameObject> Serdce;        // the heartbeat
    bool triggerEnter = false;                     // the player is inside

    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    ENGINE_REFLECT(TriggerEffect, FIELDS(PlayerCamera, Serdce, triggerEnter))

private:
    void inside(bool on);
};
