#pragma once
// The character exits: when its object is switched on, the character's animator starts (she
// runs off), the member's cue comes at its time, and a moment later the character and the
// exit's own object are gone, so it plays once per switch-on. Each member states its waits and
// its cue.
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

struct ExitSteps {
    float beforeCue = 0;  // [s] scaled, from the start to the cue
    float afterCue = 0;   // [s] scaled, from the cue until both are gone
};

class CharacterExit : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Elis;  // the character, with the animator that runs her off

    void Start() override;

    ENGINE_REFLECT(CharacterExit, FIELDS(Elis))

protected:
    explicit CharacterExit(ExitSteps steps) : steps_(steps) {}
    CharacterExit(const CharacterExit&) = default;
    virtual void cue() {}

private:
    engine::Co Run();
    ExitSteps steps_;
};

// clang-format off
class AlmaBeg : public CharacterExit {
public:
    engine::Ref<engine::GameObject> Effect;
    AlmaBeg() : CharacterExit({.beforeCue = 4, .afterCue = 1}) {}
    ENGINE_REFLECT(AlmaBeg, BASE(CharacterExit), FIELDS(Effect))
protected:
    void cue() override { engine::show(Effect); }
};

class AlmaBegv2 : public CharacterExit {
public:
    engine::Ref<engine::AudioClip> ElisSound;
    engine::Ref<engine::AudioSource> ElisSaund1;
    AlmaBegv2() : CharacterExit({.afterCue = 5}) {}
    ENGINE_REFLECT(AlmaBegv2, BASE(CharacterExit), FIELDS(ElisSound, ElisSaund1))
protected:
    void cue() override { engine::setClipAndPlayOnce(ElisSaund1, ElisSound); }
};

class AlmaL4 : public CharacterExit {
public:
    engine::Ref<engine::GameObject> Saund;
    AlmaL4() : CharacterExit({.afterCue = 2}) {}
    ENGINE_REFLECT(AlmaL4, BASE(CharacterExit), FIELDS(Saund))
protected:
    void cue() override { engine::show(Saund); }
};

class AlmaWelkL5 : public CharacterExit { public: AlmaWelkL5() : CharacterExit({.afterCue = 3}) {} ENGINE_REFLECT(AlmaWelkL5, BASE(CharacterExit)) };
// clang-format on
