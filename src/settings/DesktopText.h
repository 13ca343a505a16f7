#pragma once
// A text that asks the player to touch the screen says the desktop way instead when the game
// runs on a desktop ("Click or press a key"). It sits beside the label it rewrites, once per
// language, so each language has its own desktop text.
#include <string>

#include "platform/core/Engine.h"

class DesktopText : public engine::Behaviour {
public:
    std::string text;  // said instead of the HudLabel's own text on a desktop

    // A label is rewritten before it is first drawn; an object without a HudLabel is a warning.
    void Awake() override;

    ENGINE_REFLECT(DesktopText, FIELDS(text))
};
