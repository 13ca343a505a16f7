#pragma once
// Dust that thickens: five clouds shown one after another, 3 s apart.
#include "platform/core/Engine.h"

class DustTimer : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Dust1, Dust2, Dust3, Dust4, Dust5;

    void Start() override;

    ENGINE_REFLECT(DustTimer, FIELDS(Dust1, Dust2, Dust3, Dust4, Dust5))

private:
    engine::Co Thicken();
};
