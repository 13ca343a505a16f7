/*
 * Waits once from Start, then swaps the sound objects and starts the run together.
 */
#include "scares/CameraStopEffect.h"

#include "scares/ScareSteps.h"

using namespace engine;

void CameraStopEffect::Start() {
    StartCoroutine(Run());
}

Co CameraStopEffect::Run() {
    co_await wait(7);
    hide(Saund);
    show(Saund2);
    scares::playLegacyClip(*this, RebonokAnimationRoot, RebenokRun);
    show(SV);
}
