#pragma once
// The locked thing in a level (the bomb on the floor, the safe in the wall). A tap binds to
// Activate: while locked it brings the close-up puzzle in at the player and hides the player;
// once the puzzle has cleared `locked` and called Activate again, it sends its success
// messages, one of which is normally AnimateContainer. While a puzzle is up the player's camera
// and the on-screen controls are off.
#include <string>
#include <vector>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

// A message sent when the container opens: `functionName` to `reciever`, which must have it.
struct ActivateFunctions {
    engine::Ref<engine::GameObject> reciever;
    std::string functionName;
    ENGINE_RECORD(ActivateFunctions, FIELDS(reciever, functionName))
};

// The same for a failed puzzle.
struct FailFunctions {
    engine::Ref<engine::GameObject> reciever;
    std::string functionName;
    ENGINE_RECORD(FailFunctions, FIELDS(reciever, functionName))
};

// A plug and the socket it belongs to, for level data of a plug panel; the game reads neither.
struct Plugs {
    engine::Ref<engine::GameObject> plug, connectsTo;
    ENGINE_RECORD(Plugs, FIELDS(plug, connectsTo))
};

class LHcontainer : public engine::Behaviour {
public:
    engine::Ref<engine::Transform> thisTransform;  // own transform, taken when it starts
    engine::Ref<engine::GameObject> lockobj;       // the puzzle template Activate copies
    engine::Ref<engine::Camera> PlayerCamera;      // off while a puzzle is up
    engine::Ref<engine::GameObject> NGUIPause, NGUIRun, NGUIForvard, NGUITouch, CameraNGUI;
    bool locked = true;
    engine::Ref<engine::AudioClip> soundLocked, soundActivate;
    std::string activatorTag = "Player";
    engine::Ref<engine::GameObject> activator;  // the first object tagged activatorTag
    bool activatorDetected = false;
    std::vector<ActivateFunctions> activateFunctions;
    std::vector<FailFunctions> failFunctions;
    std::string activateAnimation = "Take 001";  // empty: the animation's default clip
    std::string requiredTool;                    // taken from the template's puzzle
    int index = 0;
    std::string controlsType;

    void Start() override;

    void Activate();
    void FailActivate();
    void AnimateContainer();
    void ManualActivate() { activatorDetected = true; }
    bool CheckRequiredTool() const;
    // The player's camera and the on-screen controls out of play, and back.
    void ControlsOff() { setControls(false); }
    void ControlsOn() { setControls(true); }

    ENGINE_REFLECT(LHcontainer,
                   FIELDS(thisTransform, lockobj, PlayerCamera, NGUIPause, NGUIRun, NGUIForvard,
                          NGUITouch, CameraNGUI, locked, soundLocked, soundActivate, activatorTag,
                          activator, activatorDetected, activateFunctions, failFunctions,
                          activateAnimation, requiredTool, index, controlsType),
                   OPS(Activate, FailActivate, AnimateContainer, ManualActivate, ControlsOn))

private:
    void setControls(bool on);
    void bringPuzzleIn(engine::GameObject& original);
    void refuse();  // controls back, the locked sound
};
