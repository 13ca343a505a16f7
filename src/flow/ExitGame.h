#pragma once
// The quit button of the main menu: a touch asks the platform to quit the application.
#include "platform/core/Engine.h"

class ExitGame : public engine::Behaviour {
public:
    void OnPointerDown() override;
    ENGINE_REFLECT(ExitGame)
};
