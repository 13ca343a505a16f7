#pragma once
// Full-screen movies of the story. The platform's player holds the game until the movie ends or
// is cancelled; a movie that cannot be found is a warning and counts as ended at once, so what
// follows it still happens.
#include <string>

#include "platform/core/Engine.h"
#include "platform/video/Movie.h"

// Plays the game's movie on black when it starts; any touch or key ends it.
class VideoTest : public engine::Behaviour {
public:
    static constexpr const char* kMovie = "ed_1024_512kb.mp4";

    void Start() override;

    ENGINE_REFLECT(VideoTest)
};

// A movie the level data names, with events before and after it.
class VideoPlayer : public engine::Behaviour {
public:
    bool playOnEnable = false;
    std::string path;  // in content/video
    engine::Color backgroundColor = engine::Color::black;
    engine::FullScreenMovieControlMode controlMode = engine::FullScreenMovieControlMode::Full;
    engine::FullScreenMovieScalingMode scalingMode = engine::FullScreenMovieScalingMode::AspectFit;
    engine::LevelEvent onStartPlaying, onFinishPlaying;
    float mockupDelay = 2;  // [s] kept for level data; the platform's player needs none

    void OnEnable() override;
    // Fires onFinishPlaying only once the player has returned.
    engine::Co Play();

    ENGINE_REFLECT(VideoPlayer,
                   FIELDS(playOnEnable, path, backgroundColor, controlMode, scalingMode,
                          onStartPlaying, onFinishPlaying, mockupDelay),
                   OPS(Play))
};
