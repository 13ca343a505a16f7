/*
 * Starts full-screen movies, either straight from Start or through a coroutine that suspends until
 * the player returns, so its finish event comes last.
 */
#include "story/Movies.h"

using namespace engine;

void VideoTest::Start() {
    Movie::Play(kMovie, Color::black, FullScreenMovieControlMode::CancelOnInput,
                FullScreenMovieScalingMode::AspectFit);
}

void VideoPlayer::OnEnable() {
    if (playOnEnable) StartCoroutine(Play());
}

Co VideoPlayer::Play() {
    onStartPlaying.Invoke();
    co_await Handheld::PlayFullScreenMovie(path, backgroundColor, controlMode, scalingMode);
    onFinishPlaying.Invoke();
}
