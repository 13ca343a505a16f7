#pragma once
// The completion that pays a reward: "CountB" grows by Coints once per installation (marked by
// "NewBraconer9Save"), with a sound; every play-through then fades out and loads "Brifing".
// The player and the UI root stay.
#include <cstdint>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

class LevelWin : public engine::Behaviour {
public:
    int32_t Bottle = 0;  // "CountB" as read when it starts
    int32_t Coints = 0;  // the reward
    engine::Ref<engine::AudioClip> pickSound;
    engine::Ref<engine::AudioSource> audioEnter;

    static constexpr float kInBlack = 1;  // [s] scaled, after the fade-out starts

    void Start() override;
    engine::Co win();

    ENGINE_REFLECT(LevelWin, FIELDS(Bottle, Coints, pickSound, audioEnter), OPS(win))

private:
    void reward();
    bool begun_ = false;
};
