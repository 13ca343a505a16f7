#pragma once
// Breaker switches: an animated lever toggled by `opendoor` that switches trigger objects (and
// lightning effects) once it has finished moving. The members differ only in what they switch.
#include "doors/AnimatedToggle.h"

class Breaker : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoorAnimationRoot;  // clip player and audio source
    engine::Ref<engine::GameObject> DoorOFFpicap;       // the tap collider
    engine::Ref<engine::AnimationClip> DoorOpen, DoorClose;
    bool dclosed = true;
    engine::Ref<engine::AudioClip> openSound, closeSound;
    float openvolum = 1, closevolum = 1;  // [0..1]
    engine::Ref<engine::GameObject> OpenDoorTrigger1, OpenDoorTrigger2;

    void opendoor();

    ENGINE_REFLECT(Breaker,
                   FIELDS(DoorAnimationRoot, DoorOFFpicap, DoorOpen, DoorClose, dclosed, openSound,
                          closeSound, openvolum, closevolum, OpenDoorTrigger1, OpenDoorTrigger2),
                   OPS(opendoor))

protected:
    Breaker() = default;
    Breaker(const Breaker&) = default;
    // What is switched once the lever has moved: `opened` is the state it is now in.
    virtual void switchObjects(bool opened) = 0;

private:
    engine::Co move(bool opening);
};

// Opened, the first trigger is on and the second off; closed, the other way round.
class RubilnikLevel_3 : public Breaker {
public:
    ENGINE_REFLECT_AS(RubilnikLevel_3, "RubilnikLevel-3", BASE(Breaker))

protected:
    void switchObjects(bool opened) override;
};

// Opened, the lightning stops and both triggers are on; closed, the lightning is back.
class RubilnikTokONOFF : public Breaker {
public:
    engine::Ref<engine::GameObject> Molniya1, Molniya2;  // lightning effects
    ENGINE_REFLECT(RubilnikTokONOFF, BASE(Breaker), FIELDS(Molniya1, Molniya2))

protected:
    void switchObjects(bool opened) override;
};
