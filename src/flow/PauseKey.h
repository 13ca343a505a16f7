#pragma once
// Desktop play: a key (Escape) opens the level's pause panel and closes it again, as the
// on-screen pause button and the panel's resume button do.
#include "platform/core/Engine.h"
#include "platform/input/Input.h"

class PauseKey : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Pause;  // the panel the key shows and hides
    engine::KeyCode key = engine::KeyCode::Escape;

    void Update() override;

    ENGINE_REFLECT(PauseKey, FIELDS(Pause, key))
};
