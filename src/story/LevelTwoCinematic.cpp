/*
 * Runs one shared coroutine from two entry points: Start launches it directly, while the pick-up
 * hides its trigger first and then awaits it.
 */
#include "story/LevelTwoCinematic.h"

using namespace engine;

Co LevelTwoCinematic::cinematic() {
    hide(ElisStart);
    hide(LevelSaund);
    for (const Ref<Camera>* c : {&Camera1, &Camera2, &Camera3}) setCameraEnabled(*c, false);
    show(SinemaSatr);
    co_await wait(kCinematic);
    show(SinemaStop);
}

void DeadLevel2Sinema::Start() {
    StartCoroutine(cinematic());
}

Co DeadLevel2SPicap::Picap() {
    hide(TriggerOBJ);
    co_await cinematic();
}
