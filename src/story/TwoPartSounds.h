#pragma once
// A sound in two parts on one source: Saund plays the second clip, and when it has ended Saund2
// plays the first and keeps it going, then removes its own object, so it happens once. The
// members differ in whether the first part is also started as the source's own playback (and
// so heard twice at once).
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class TwoPartSound : public engine::Behaviour {
public:
    engine::Ref<engine::AudioSource> SaundPlay;
    engine::Ref<engine::AudioClip> Sound1, Sound2;
    float openvolum = 1, openvolum2 = 1;  // [0..1] of the two one-shots

    engine::Co Saund();
    void Saund2();

    ENGINE_REFLECT(TwoPartSound, FIELDS(SaundPlay, Sound1, Sound2, openvolum, openvolum2),
                   OPS(Saund, Saund2))

protected:
    explicit TwoPartSound(bool playsFirstPartTwice) : twice_(playsFirstPartTwice) {}
    TwoPartSound(const TwoPartSound&) = default;

private:
    bool twice_;
};

// clang-format off
class SaundJenjLS1  : public TwoPartSound { public: SaundJenjLS1()  : TwoPartSound(true) {}  ENGINE_REFLECT(SaundJenjLS1, BASE(TwoPartSound)) };
class SmenaSaund1_1 : public TwoPartSound { public: SmenaSaund1_1() : TwoPartSound(false) {} ENGINE_REFLECT_AS(SmenaSaund1_1, "SmenaSaund1-1", BASE(TwoPartSound)) };
// clang-format on
