#include "settings/OptionsNGUIC.h"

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
    GameObject* object = need(Sound);
    AudioSource* source = object ? audioSourceOn(object) : nullptr;
    if (AudioClip* clip = need(touchSound); source && clip) {
        source->clip = clip;
        source->PlayOneShot(clip, kTouchVolume);
    }
    setActive(NOTESMenu, !on);
    setActive(Options, on);
}
