/*
 * Three button operations funnel into one switch, which plays the touch sound and then shows one
 * of two screens and hides the other.
 */
#include "settings/OptionsNGUIC.h"

#include "flow/MenuTouch.h"

using namespace engine;

namespace {
constexpr float kTouchVolume = 0.7f;
}

void OptionsNGUIC::OptionsTouch() {
    showOptions(true);
}

void OptionsNGUIC::NotesTouch() {
    showOptions(false);
}

void OptionsNGUIC::CloseBlock() {
    showOptions(false);
}

void OptionsNGUIC::showOptions(bool on) {
    playTouchSound(Sound, touchSound, kTouchVolume);
    setActive(NOTESMenu, !on);
    setActive(Options, on);
}
