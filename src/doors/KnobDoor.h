#pragma once
// The knob door: a hinged door whose own Animation plays its opening clip forwards to open and
// backwards to close. While the player's camera is inside the door's trigger volume and looks at
// the knob, a hint says which key opens, closes or needs a key, and that key works the door; a
// door can stay locked until its key is found (with a lock that opens first), and an automatic
// door opens as the camera comes in and closes as it leaves. Door sounds never outlast the
// door's movement. DoorScriptV2 and the earlier DoorScript are the same door; the knob door's
// keys (doors/KnobDoorKeys.h) unlock a DoorScript.
#include <string>
#include <vector>

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/UIText.h"

enum class OpenStyle { BUTTON = 0, AUTOMATIC = 1 };
ENGINE_ENUM_NAMES(OpenStyle, BUTTON, AUTOMATIC)

struct DoorControls {
    float openingSpeed = 1;       // playback rate of the opening clip when opening
    float closingSpeed = 1.3f;    // the same, played backwards, when closing
    float closeStartFrom = 0.6f;  // [0..1] of the clip: closing starts there at most
    OpenStyle openMethod = OpenStyle::BUTTON;
    engine::KeyCode openButton = engine::KeyCode::E;
    bool autoClose = false;   // closes as the camera leaves the zone (AUTOMATIC forces it)
    float OpenedAtStart = 0;  // [0..1] of the clip where the door stands at first; 0 shut
    ENGINE_RECORD(DoorControls, FIELDS(openingSpeed, closingSpeed, closeStartFrom, openMethod,
                                       openButton, autoClose, OpenedAtStart))
};

struct AnimNames {
    std::string OpeningAnim = "Door_open";
    std::string LockedAnim = "Door_locked";  // the door's shudder when it is locked
    ENGINE_RECORD(AnimNames, FIELDS(OpeningAnim, LockedAnim))
};

struct DoorSounds {
    bool enabled = true;
    engine::Ref<engine::AudioClip> open, close, closed;  // opening, closing, trying it locked
    float volume = 1;                                    // [0..1]
    float pitchRandom = 0.2f;  // opening and closing play at a pitch of 1 ± this
    ENGINE_RECORD(DoorSounds, FIELDS(enabled, open, close, closed, volume, pitchRandom))
};

struct DoorTexts {
    bool enabled = false;
    std::string openingText = "Press [BUTTON] to open";  // [BUTTON]: the key, as 'E'
    std::string closingText = "Press [BUTTON] to close";
    std::string lockText = "You need a key!";
    engine::Ref<engine::GameObject> TextPrefab;  // a template: a Canvas with a UIText below
    ENGINE_RECORD(DoorTexts, FIELDS(enabled, openingText, closingText, lockText, TextPrefab))
};

struct KeySystem {
    bool enabled = false;                        // the door is locked
    bool isUnlock = false;                       // its key has been found
    engine::Ref<engine::GameObject> LockPrefab;  // optional: carries the lock's "Lock_open"
    ENGINE_RECORD(KeySystem, FIELDS(enabled, isUnlock, LockPrefab))
};

class KnobDoor : public engine::Behaviour {
public:
    static constexpr float kLookCosine = -0.9f;  // view within about 25.8° of the knob
    static constexpr float kLockOpens = 1;       // [s] from the lock's clip to the door's

    std::vector<engine::Ref<engine::Transform>> Childs;  // the door's active descendants
    engine::Ref<engine::Transform> Joint01, Joint02;     // the hinges
    std::string PlayerHeadTag = "MainCamera";  // only colliders with this tag are the player
    engine::Ref<engine::Transform> knob;       // found by the name "doorKnob" when left empty
    DoorControls controls;
    AnimNames AnimationNames;
    DoorSounds doorSounds;
    DoorTexts doorTexts;
    KeySystem keySystem;
    engine::Ref<engine::Transform> player;  // the object tagged PlayerHeadTag
    bool Opened = false;                    // open or opening
    bool inZone = false;                    // the player's camera is in the trigger volume
    engine::Ref<engine::Canvas> TextObj;
    engine::Ref<engine::UIText> theText;
    engine::Ref<engine::AudioSource> SoundFX;
    engine::Ref<engine::Animation> doorAnimation;
    engine::Ref<engine::Animation> LockAnim;

    void Start() override;
    void Update() override;
    void OnTriggerEnter(engine::Collider* other) override;
    void OnTriggerExit(engine::Collider* other) override;

    void OpenDoor();
    void CloseDoor();
    void OpenLockDoor();
    void Unlock() { keySystem.isUnlock = true; }
    bool PLayerIsLookingAtDoorKnob();
    void ShowHint();
    void HideHint();
    void OpenText() { showText(doorTexts.openingText); }
    void LockText() { showText(doorTexts.lockText); }
    void CloseText() { showText(doorTexts.closingText); }
    void ShowText(std::string text) { showText(text); }
    void HideText();
    void PlaySFX(engine::Ref<engine::AudioClip> clip);
    void PlayClosedFXs();
    void CloseSound();  // for an event on the door's clip: the closing sound, when closing
    void AddText();
    void AddLock();
    void AddAudioSource();
    void DetectDoorKnob();

    ENGINE_REFLECT(KnobDoor,
                   FIELDS(Childs, Joint01, Joint02, PlayerHeadTag, knob, controls, AnimationNames,
                          doorSounds, doorTexts, keySystem, player, Opened, inZone, TextObj,
                          theText, SoundFX, doorAnimation, LockAnim),
                   OPS(OpenDoor, CloseDoor, OpenLockDoor, Unlock, PLayerIsLookingAtDoorKnob,
                       ShowHint, HideHint, OpenText, LockText, CloseText, ShowText, HideText,
                       PlaySFX, PlayClosedFXs, CloseSound, AddText, AddLock, AddAudioSource,
                       DetectDoorKnob))

protected:
    KnobDoor() = default;
    KnobDoor(const KnobDoor&) = default;

private:
    bool button() const { return controls.openMethod == OpenStyle::BUTTON; }
    bool locked() const { return keySystem.enabled && !keySystem.isUnlock; }
    // The door's opening state, or null (after one warning) when the door cannot move.
    engine::AnimationState* openingState();
    void collectChildren();
    void findPlayer();
    void setUpAnimation();
    void pressed();
    // ShowText without a copy: the hint is shown every frame the knob is looked at.
    void showText(const std::string& text);

    bool warnedStuck_ = false;
    std::string hint_;  // the text being shown, its [BUTTON] replaced
};

// clang-format off
class DoorScriptV2 : public KnobDoor { public: ENGINE_REFLECT(DoorScriptV2, BASE(KnobDoor)) };
class DoorScript   : public KnobDoor { public: ENGINE_REFLECT(DoorScript, BASE(KnobDoor)) };
// clang-format on
