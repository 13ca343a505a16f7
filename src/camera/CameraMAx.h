#pragma once
// A short dimming of the screen when a level starts: 1.5 s after the start the screen fader
// darkens slowly for 2 s, then clears again.
#include "platform/core/Engine.h"

class CameraMAx : public engine::Behaviour {
public:
    void Start() override;
    engine::Co Dim();

    ENGINE_REFLECT(CameraMAx)
};
