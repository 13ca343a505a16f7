#pragma once
// The finale of the last level: the view freezes on the two characters, the crash plays in
// slow motion (game time and the three sounds at 0.3 for 3 s of game time, 10 s of real time),
// then the picture fades out slowly and "Dead2" loads. Whatever ends it, the game is never left
// in slow motion.
#include "platform/audio/Audio.h"
#include "story/Timetable.h"

class TheENDLL11 : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Spher, Freez, DoorOPEN;
    engine::Ref<engine::GameObject> Pause;  // the level's pause button
    engine::Ref<engine::Camera> PlayerCamera, PlayerCamera1, PlayerCamera2;
    engine::Ref<engine::GameObject> MaxSinema, AllesaSinema;
    engine::Ref<engine::Camera> MaxCamera;
    engine::Ref<engine::GameObject> AllesaCrash;
    engine::Ref<engine::GameObject> Player, PlayerNGUI;
    engine::Ref<engine::AudioSource> Saund1, Saund2, Saund3;  // slowed with the game

    static constexpr float kSlowMotion = 0.3f;  // time scale and pitch
    static constexpr float kSlowFor = 3;        // [s] of scaled game time
    static constexpr float kFadeSpeed = 0.15f;  // alpha per second
    static constexpr float kInBlack = 5.3f;     // [s] scaled

    engine::Co Picap();
    void OnDisable() override;
    void OnDestroy() override;

    ENGINE_REFLECT(TheENDLL11,
                   FIELDS(Spher, Freez, DoorOPEN, Pause, PlayerCamera, PlayerCamera1, PlayerCamera2,
                          MaxSinema, AllesaSinema, MaxCamera, AllesaCrash, Player, PlayerNGUI,
                          Saund1, Saund2, Saund3),
                   OPS(Picap))

private:
    void setSpeed(float scale);  // the game's time scale and the three pitches
    void leaveSlowMotion();
    bool slowed_ = false, begun_ = false;
};
