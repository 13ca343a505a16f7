#pragma once
// Level two's short cinematic: the character and the level's sound go, the player's three
// cameras give way to the cinematic, which is stopped 11.5 s later. One member runs when it
// starts, the other on a pick-up that also switches its trigger off.
#include "story/Timetable.h"

class LevelTwoCinematic : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> ElisStart, LevelSaund, SinemaSatr, SinemaStop;
    engine::Ref<engine::Camera> Camera1, Camera2, Camera3;

    static constexpr float kCinematic = 11.5f;  // [s] scaled, start to stop

    ENGINE_REFLECT(LevelTwoCinematic,
                   FIELDS(ElisStart, LevelSaund, SinemaSatr, SinemaStop, Camera1, Camera2, Camera3))

protected:
    LevelTwoCinematic() = default;
    LevelTwoCinematic(const LevelTwoCinematic&) = default;
    engine::Co cinematic();  // from the character's going on
};

class DeadLevel2Sinema : public LevelTwoCinematic {
public:
    void Start() override;
    ENGINE_REFLECT(DeadLevel2Sinema, BASE(LevelTwoCinematic))
};

class DeadLevel2SPicap : public LevelTwoCinematic {
public:
    engine::Ref<engine::GameObject> TriggerOBJ;
    engine::Co Picap();
    ENGINE_REFLECT(DeadLevel2SPicap, BASE(LevelTwoCinematic), FIELDS(TriggerOBJ), OPS(Picap))
};
