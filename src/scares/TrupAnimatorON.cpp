/*
 * Enables the body's animator, then starts an endless coroutine that plays the sound at once and
 * again after each kRepeat wait.
 */
#include "scares/TrupAnimatorON.h"

#include "platform/anim/Animator.h"
#include "scares/ScareSteps.h"

using namespace engine;

namespace {
constexpr float kRepeat = 20.8f;  // [s]
}

void TrupAnimatorON::Start() {
    scares::setPart<Animator>(*this, Trup, true);
    if (auto* source = scares::partOf<AudioSource>(*this, ZvukSource))
        StartCoroutine(Sound(source));
}

Co TrupAnimatorON::Sound(AudioSource* source) {
    // Kept as a Ref across the waits, because the source may be destroyed between plays.
    const Ref<AudioSource> ref(source);
    for (;;) {
        setClipAndPlayOnce(ref, playSound);
        co_await wait(kRepeat);
    }
}
