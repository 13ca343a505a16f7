#pragma once
// Burns away whatever enters its volume (only objects with `objectTag` when checkForTag is set),
// then removes itself with it, about 9.6 s later with the defaults.
#include <string>

#include "platform/core/Engine.h"
#include "scares/Dissolve.h"

class DissolveOnCollision : public engine::Behaviour, public scares::DissolveLook {
public:
    bool dissolve = false;
    bool start = false;
    bool checkForTag = false;
    std::string objectTag;
    engine::Ref<engine::Transform> collidedObject;
    bool collided = false;

    void OnTriggerEnter(engine::Collider* other) override;
    void Update() override;

    ENGINE_REFLECT(DissolveOnCollision,
                   FIELDS(dissolveShader, dissolvePattern, dissolveEmissionColor, dissolveSpeed,
                          sliceAmount, dissolve, start, checkForTag, objectTag, collidedObject,
                          collided))
};
