#pragma once
// Small one-shot story events: the gramophone changes its record, a lamp comes on with a
// scream, a voice line with its subtitle, the pictures of level five, the television smashed.
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

// The second record plays for 17.5 s, then the first is back.
class GramafonL3 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Saund1S, Saund2S;
    static constexpr float kSecondRecord = 17.5f;  // [s] scaled

    void Start() override;
    engine::Co Gramafon();

    ENGINE_REFLECT(GramafonL3, FIELDS(Saund1S, Saund2S), OPS(Gramafon))
};

// 2 s after it starts the lamp comes on where the woman stood, and the scream follows.
class ElenaKrik : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ElenaOFF, LampOFF, LampON, LampOFFSaund;

    void Start() override;

    ENGINE_REFLECT(ElenaKrik, FIELDS(ElenaOFF, LampOFF, LampON, LampOFFSaund))

private:
    engine::Co Run();
};

class AudioPlayLevel : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> SaundLevel;
    engine::Ref<engine::AudioClip> Aidio1;       // the voice line
    engine::Ref<engine::GameObject> AudioText1;  // its subtitle

    void Sobitie1();

    ENGINE_REFLECT(AudioPlayLevel, FIELDS(SaundLevel, Aidio1, AudioText1), OPS(Sobitie1))
};

class Script1L5 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> KartinaStart, KartinaEND;
    void qest();
    ENGINE_REFLECT(Script1L5, FIELDS(KartinaStart, KartinaEND), OPS(qest))
};

// The changed picture catches fire half a second after the quest cube and the door go.
class Scripty2L5 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> CubeQest, DoorClose, KartinaEND, KartinaGorit;
    engine::Co qest();
    ENGINE_REFLECT(Scripty2L5, FIELDS(CubeQest, DoorClose, KartinaEND, KartinaGorit), OPS(qest))
};

class TVL01 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> TV01, TV_Des, CUBTV;  // the set, the smashed set, its touch
    void TV();
    ENGINE_REFLECT(TVL01, FIELDS(TV01, TV_Des, CUBTV), OPS(TV))
};
