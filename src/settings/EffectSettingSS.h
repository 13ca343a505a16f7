#pragma once
// Picks one of two prepared looks when it starts: the low one for the Low and Medium presets,
// the high one for High and Ultra; without a preset both stay as placed.
#include "platform/core/Engine.h"

class EffectSettingSS : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> EffectHigth;  // shown for "seting" 1 and 2
    engine::Ref<engine::GameObject> EffectLow;    // shown for "seting" 3 and 4

    void Start() override;
    ENGINE_REFLECT(EffectSettingSS, FIELDS(EffectHigth, EffectLow))
};
