/*
 * Plays brief story moments by hiding some objects and showing others; the timed ones are
 * coroutines with waits between the changes, the rest finish in a single call.
 */
#include "story/StoryEvents.h"

using namespace engine;

void GramafonL3::Start() {
    StartCoroutine(Gramafon());
}

Co GramafonL3::Gramafon() {
    swapObjects(Saund1S, Saund2S);
    co_await wait(kSecondRecord);
    swapObjects(Saund2S, Saund1S);
}

void ElenaKrik::Start() {
    StartCoroutine(Run());
}

Co ElenaKrik::Run() {
    co_await wait(2);
    hide(ElenaOFF);
    swapObjects(LampOFF, LampON);
    // The sound object comes on 0.1 s after the lamp, 2.1 s into the run.
    co_await wait(0.1f);
    show(LampOFFSaund);
}

void AudioPlayLevel::Sobitie1() {
    setClipAndPlayOnce(SaundLevel, Aidio1);
    show(AudioText1);
}

void Script1L5::qest() {
    swapObjects(KartinaStart, KartinaEND);
}

Co Scripty2L5::qest() {
    hide(CubeQest);
    hide(DoorClose);
    co_await wait(0.5f);
    swapObjects(KartinaEND, KartinaGorit);
}

void TVL01::TV() {
    swapObjects(TV01, TV_Des);
    hide(CUBTV);
}
