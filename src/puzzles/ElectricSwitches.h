#pragma once
// One-touch electrical switches: `Picap` switches the quest's objects off (and one on) and may
// play a touch sound; they keep no state.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

// The touch sound: set as the clip of Sound's audio source and played once at volume 1.
class TouchSwitch : public engine::Behaviour {
public:
    engine::Ref<engine::AudioClip> touchSound;
    engine::Ref<engine::AudioSource> Sound;
    ENGINE_REFLECT(TouchSwitch, FIELDS(touchSound, Sound))

protected:
    TouchSwitch() = default;
    TouchSwitch(const TouchSwitch&) = default;
    void playTouch();
};

class ElectricLevel1 : public TouchSwitch {
public:
    engine::Ref<engine::GameObject> QestElectric;
    void Picap();
    ENGINE_REFLECT(ElectricLevel1, BASE(TouchSwitch), FIELDS(QestElectric), OPS(Picap))
};

class ElectricQestL2 : public TouchSwitch {
public:
    engine::Ref<engine::GameObject> ActiveE, ElectricON;
    void Picap();
    ENGINE_REFLECT(ElectricQestL2, BASE(TouchSwitch), FIELDS(ActiveE, ElectricON), OPS(Picap))
};

// No sound: it hands on to its TargetM object.
class Level4_Electric : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> QestElectric, DoorBloc, TargetM, ElectoFlic;
    void Picap();
    ENGINE_REFLECT_AS(Level4_Electric, "Level4-Electric",
                      FIELDS(QestElectric, DoorBloc, TargetM, ElectoFlic), OPS(Picap))
};
