#pragma once
// Two lamps that go out as the level starts: the first after 0.5 s, the second 1.5 s later.
#include "platform/core/Engine.h"

class LampL5 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> L1ON, L1OFF, L2ON, L2OFF;

    static constexpr float kFirstOut = 0.5f, kSecondOut = 1.5f;  // [s] each after the one before

    void Start() override { StartCoroutine(goOut()); }

    ENGINE_REFLECT(LampL5, FIELDS(L1ON, L1OFF, L2ON, L2OFF))

private:
    engine::Co goOut();
};
