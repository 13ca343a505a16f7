#pragma once
// The picture swap: the picked-up picture and the empty frame go, the hung picture shows.
#include "platform/core/Engine.h"

class KartiniONOFL5 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CartinaOFF, CartinaON, Picap1;

    void Picap();

    ENGINE_REFLECT(KartiniONOFL5, FIELDS(CartinaOFF, CartinaON, Picap1), OPS(Picap))
};
