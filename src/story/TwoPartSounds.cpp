/*
 * Plays Sound2, waits out its length in scaled time, then plays Sound1 and destroys the owning
 * object.
 */
#include "story/TwoPartSounds.h"

using namespace engine;

Co TwoPartSound::Saund() {
    setClipAndPlayOnce(SaundPlay, Sound2, openvolum);
    if (twice_) play(SaundPlay);
    co_await wait(clipLength(Sound2));
    Saund2();
}

void TwoPartSound::Saund2() {
    setClipAndPlayOnce(SaundPlay, Sound1, openvolum2);
    play(SaundPlay);
    Destroy(gameObject());
}
