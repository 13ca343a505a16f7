#pragma once
// The marks of the horror-effect switch in the options: when it starts, "CameraHoror" 1 shows
// `OnMark`, anything else (0, or nothing stored: the effects start off) shows `OffMark`. The
// switch's buttons move the marks themselves as they spawn ONHorrorP or OFFHorrorP.
#include "platform/core/Engine.h"

class HorrorMarks : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> OnMark;   // under the button that switches the effects on
    engine::Ref<engine::GameObject> OffMark;  // under the button that switches them off

    void Start() override;
    ENGINE_REFLECT(HorrorMarks, FIELDS(OnMark, OffMark))
};
