#pragma once
// The move of an animated toggle (a breaker lever, a fuse-box door): its tap collider off, the
// sound once on the root's audio source (which takes it as its clip too), the clip played on
// the root's clip player, and a wait as long as the clip. What the toggle then switches, and
// giving the tap collider back, is the caller's.
#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

struct ToggleMove {
    const engine::Ref<engine::GameObject>& root;  // clip player and audio source
    const engine::Ref<engine::GameObject>& tap;   // the collider the player taps
    const engine::Ref<engine::AnimationClip>& clip;
    const engine::Ref<engine::AudioClip>& sound;
    float volume;  // [0..1]
};

engine::Co moveToggle(ToggleMove move);
