#include "flow/Reveals.h"

#include "platform/input/Input.h"

using namespace engine;

namespace {
// The keys a player presses to go on: letters, digits, space, return, escape and the arrows;
// not the function keys, which the window keeps for itself (full screen, screenshot).
bool goOnKeyDown() {
    for (int k = int(KeyCode::A); k <= int(KeyCode::RightArrow); ++k)
        if (Input::GetKeyDown(KeyCode(k))) return true;
    return false;
}
}  // namespace

void DelayedReveal::Start() {
    StartCoroutine(Run());
}

Co DelayedReveal::Run() {
    co_await wait(wait_);
    reveal();
}

void PauseDeadL::reveal() {
    show(Nadpis);
    show(Touch);
}

void ToucjDead::Update() {
    if (goOnKeyDown()) show(LoadMenu);
}
