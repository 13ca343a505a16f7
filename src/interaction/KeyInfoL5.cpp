/*
 * Start launches one coroutine that shows the hint, waits out kShown and takes it down again.
 */
#include "interaction/KeyInfoL5.h"

using namespace engine;

namespace {
constexpr float kShown = 5;  // [s]
}

void KeyInfoL5::Start() {
    StartCoroutine(ShowHint());
}

Co KeyInfoL5::ShowHint() {
    playClip(TextAnimationRoot, TextOpen);
    show(TextLebel1);
    co_await wait(kShown);
    hide(TextLebel1);
    playClip(TextAnimationRoot, TextClose);
}
