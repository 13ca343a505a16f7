#pragma once
// The player's HUD in play: the crosshair (PlayerEventHandler's) in the middle of the screen and,
// under it, what the thing it rests on is for ("E: open"), as that thing's UsePromptSource says.
// It lives on the player object beside the PlayerEventHandler. Nothing shows while a panel is
// open (the pointer is the player's then), the legs are switched off, or the player is dead.
//
// The prompt asks the collider a tap through the crosshair would hit, so it names what a click
// there does.
#include <string>

#include "platform/core/Engine.h"
#include "platform/fps/Activity.h"

namespace engine {

class PlayerEventHandler;
class PlayerCamera;

// A usable thing: what the crosshair's prompt says while it rests on the thing's collider (a
// component on the collider's object). Empty says nothing.
class UsePromptSource {
public:
    virtual ~UsePromptSource() = default;
    virtual const std::string& usePrompt() const = 0;
};

class PlayerHud : public Behaviour {
public:
    float reach = 3;       // [m] from the eye: farther things get no prompt
    int promptSize = 20;   // [px] font size of the prompt
    int drawDepth = -100;  // GUI depth: over the HUD, under photos and the fader

    bool showing() const;  // in play: the crosshair and prompt are drawn
    // The prompt under the crosshair this frame, or empty.
    const std::string& prompt() const { return prompt_.v; }

    void Start() override;
    void Update() override;
    void OnGUI() override;

    ENGINE_REFLECT(PlayerHud, FIELDS(reach, promptSize, drawDepth))

private:
    const std::string& aimedPrompt() const;

    Ref<PlayerEventHandler> player_;
    Ref<PlayerCamera> eye_;
    NotCopied<std::string> prompt_;
};

}  // namespace engine
