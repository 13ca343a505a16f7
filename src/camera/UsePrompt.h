#pragma once
// What the crosshair says over a usable thing, in the player's language ("NewLeng"): the control
// that uses it and what that does, "E: open" or "Click: take". It sits on the object whose
// collider the click through the crosshair, or the interact key, reaches.
#include <string>

#include "platform/core/Engine.h"
#include "platform/fps/PlayerHud.h"

// How the thing is used: a click (a tap) on it, or the interact key (E).
enum class UseControl { Click, Interact };
enum class UseAction { Use, Open, Take, Read, Photograph };

class UsePrompt : public engine::Behaviour, public engine::UsePromptSource {
public:
    UseControl control = UseControl::Click;
    UseAction action = UseAction::Use;

    // The prompt in a language as "NewLeng" numbers them; any other number reads as English,
    // the language the scenes show before one is chosen.
    static std::string Text(UseControl control, UseAction action, int language);

    const std::string& usePrompt() const override { return text_; }
    void Start() override;  // the language stored now

    ENGINE_REFLECT(UsePrompt, FIELDS(control, action))

private:
    std::string text_;
};

ENGINE_ENUM_NAMES(UseControl, Click, Interact)
ENGINE_ENUM_NAMES(UseAction, Use, Open, Take, Read, Photograph)
