#pragma once
// The solved code: the picture's block goes, its sound plays, and a second later the next
// object shows.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class QestCodeLS1 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> DoorCloseTrigger, TargetM;
    engine::Ref<engine::AudioSource> openCartina;  // plays openSound
    engine::Ref<engine::AudioClip> openSound;

    engine::Co Picap();

    ENGINE_REFLECT(QestCodeLS1, FIELDS(DoorCloseTrigger, TargetM, openCartina, openSound),
                   OPS(Picap))
};
