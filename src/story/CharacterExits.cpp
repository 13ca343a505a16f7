/*
 * Plays each exit as one coroutine; members differ only in their waits and in cue().
 */
#include "story/CharacterExits.h"

using namespace engine;

void CharacterExit::Start() {
    StartCoroutine(Run());
}

Co CharacterExit::Run() {
    enableAnimator(Elis);
    // With beforeCue 0 the cue follows the animator's start without a wait.
    if (steps_.beforeCue > 0) co_await wait(steps_.beforeCue);
    cue();
    co_await wait(steps_.afterCue);
    Destroy(Elis.get());
    Destroy(gameObject());
}
