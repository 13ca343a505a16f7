#pragma once
// Small steps the doors share, null-safe in the way of platform/core/Helpers.h: an unset
// reference is skipped with the once-only warning naming the door's field.
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/render/OcclusionPortal.h"

// The AudioSource on a referenced object; null, after a warning, when there is none.
inline engine::AudioSource* sourceOf(const engine::Ref<engine::GameObject>& holder) {
    engine::GameObject* go = engine::need(holder);
    return go ? engine::audioSourceOn(go) : nullptr;
}

// "Play it once at volume v on the holder's audio source".
inline void playOnceOn(const engine::Ref<engine::GameObject>& holder,
                       const engine::Ref<engine::AudioClip>& clip, float volume = 1) {
    if (engine::AudioSource* source = sourceOf(holder)) engine::playOnce(source, clip, volume);
}

// Open: the room behind the portal is drawn.
inline void setOpen(const engine::Ref<engine::OcclusionPortal>& portal, bool open) {
    if (engine::OcclusionPortal* p = engine::need(portal)) p->open = open;
}

// A quest message the first time only: `notYet` (the component's own flag, true until then)
// turns false as `replaced` goes and the message and its menu show.
inline void showOnce(bool& notYet, const engine::Ref<engine::GameObject>& replaced,
                     const engine::Ref<engine::GameObject>& message,
                     const engine::Ref<engine::GameObject>& menu) {
    if (!notYet) return;
    engine::hide(replaced);
    engine::show(message);
    engine::show(menu);
    notYet = false;
}
