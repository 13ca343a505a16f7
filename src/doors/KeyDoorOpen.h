#pragma once
// A door that opens once the player has the key: without it, each tap shows the no-key display
// and plays the locked sound; with it (the key pick-ups bring the shared count of keys still
// missing to exactly 0), a tap hides the key icon, plays the opening with its sound and removes
// the closed door's blocker. Each key door that starts sets the count back to one missing key.
#include "interaction/KeyDoorCounter.h"
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class KeyDoorOpen : public engine::Behaviour {
public:
    // Keys still missing, shared by every key door and the key pick-ups.
    static inline int& mainCount = KeyDoorCounter::mainCount;
    bool mainCount0 = true;                               // not read
    engine::Ref<engine::GameObject> ObjectRootAnimation;  // carries the Animation
    engine::Ref<engine::AudioSource> SaundObjectPlay;
    engine::Ref<engine::AudioClip> SaundPlay, SaundPlayClose;  // opening; locked
    engine::Ref<engine::AnimationClip> AnimationPlay;
    float volume = 1;                           // [0..1] of both sounds
    engine::Ref<engine::GameObject> DoorClose;  // the closed door's blocker
    engine::Ref<engine::GameObject> KeyGUIOFF;  // says the key is missing
    engine::Ref<engine::GameObject> KeyGUION;   // the key icon
    engine::Ref<engine::GameObject> KeyNGUI;    // not read
    bool dclosed = true;

    void Start() override;
    void doorkey();
    void opendoor();
    void Close();
    void TargetM() { dclosed = true; }

    ENGINE_REFLECT(KeyDoorOpen,
                   FIELDS(mainCount, mainCount0, ObjectRootAnimation, SaundObjectPlay, SaundPlay,
                          SaundPlayClose, AnimationPlay, volume, DoorClose, KeyGUIOFF, KeyGUION,
                          KeyNGUI, dclosed),
                   OPS(doorkey, opendoor, Close, TargetM))

private:
    void refuse();
};
