#pragma once
// The clip doors: a door, lid or boarding that plays its clip on its root once, with a sound,
// when its entry is called or its object becomes active; no flag, no touch colliders. Each member
// states its entry, the fields its level data sets and the steps it adds.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/OcclusionPortal.h"

struct ClipDoorSteps {
    bool onStart = false;         // plays as its object becomes active; else on its entry
    bool sound = true;            // SaundPlay once at volume on SaundObjectPlay with the clip
    bool opensPortal = false;     // OccluBox opens first
    bool hidesDoorClose = false;  // the shut door's blocker DoorClose goes with the clip
    bool closesPortal = false;    // OccluBox closes once the clip has played
};

class ClipDoor : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ObjectRootAnimation;  // carries the Animation
    engine::Ref<engine::AnimationClip> AnimationPlay;
    engine::Ref<engine::AudioSource> SaundObjectPlay;
    engine::Ref<engine::AudioClip> SaundPlay;
    float volume = 1;  // [0..1] of SaundPlay
    engine::Ref<engine::GameObject> DoorClose;
    engine::Ref<engine::OcclusionPortal> OccluBox;

    void Start() override;
    // The entry: the clip and whatever the member's steps add.
    engine::Co Play();

    ENGINE_REFLECT(ClipDoor, FIELDS(ObjectRootAnimation, AnimationPlay))

protected:
    explicit ClipDoor(ClipDoorSteps steps) : steps_(steps) {}
    ClipDoor(const ClipDoor&) = default;
    // SaundPlay and the clip, at once.
    void playIt();

private:
    ClipDoorSteps steps_;
};

// clang-format off
class AvtoAnimation          : public ClipDoor { public: AvtoAnimation()          : ClipDoor({}) {}                                                   ENGINE_REFLECT(AvtoAnimation, BASE(ClipDoor), FIELDS(SaundObjectPlay, SaundPlay, volume), OP_AS(Play, "Avto")) };
class AutoAnimL2             : public ClipDoor { public: AutoAnimL2()             : ClipDoor({.onStart = true, .sound = false}) {}                    ENGINE_REFLECT(AutoAnimL2, BASE(ClipDoor)) };
class AutoAnimationTouch     : public ClipDoor { public: AutoAnimationTouch()     : ClipDoor({.opensPortal = true, .hidesDoorClose = true}) {}        ENGINE_REFLECT(AutoAnimationTouch, BASE(ClipDoor), FIELDS(SaundObjectPlay, SaundPlay, volume, DoorClose, OccluBox), OP_AS(Play, "Picap")) };
class AnimationDoorCloseOPen : public ClipDoor { public: AnimationDoorCloseOPen() : ClipDoor({.onStart = true, .closesPortal = true}) {}          ENGINE_REFLECT(AnimationDoorCloseOPen, BASE(ClipDoor), FIELDS(SaundObjectPlay, SaundPlay, volume, OccluBox)) };
// clang-format on
