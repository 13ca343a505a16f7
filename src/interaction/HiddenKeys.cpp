/*
 * Each method is a separate step of the key's story, and none calls the next, apart from Picap
 * choosing between Open and Close; the caller sets the order.
 */
#include "interaction/HiddenKeys.h"

using namespace engine;

namespace {
constexpr float kTakeDelay = 0.3f;  // [s] before the key object goes
constexpr float kTakeVolume = 0.7f;
}  // namespace

void KeyPicapLL7::Picap() {
    if (dclosed)
        Open();
    else
        Close();
}

void KeyPicapLL7::Open() {
    dclosed = true;
}

void KeyPicapLL7::Close() {
    show(FindKey_);
    show(Zametka);
    dclosed = true;
}

Co KeyPicapLL7::KayPicap() {
    co_await wait(kTakeDelay);
    hide(KeyP);
    // Without a SaundRoot the key is still hidden, only the sound is missing.
    if (GameObject* root = need(SaundRoot)) playOnce(audioSourceOn(root), openSound, kTakeVolume);
}

void KeyPicapLL7::openkey() {
    hide(KeyON);
}

void FindKey::openkey() {
    KeyPicapLL7::openkey();
    hide(DoorOpenKay);
    show(TartgetM);
}
