/*
 * Helpers for delayed calls, random one-shot sounds and hit tests against a rectangle given in
 * fractions of the screen.
 */
#include "platform/fps/FpsUtility.h"

#include "platform/audio/Audio.h"

namespace engine {

namespace {
// Takes fn by value, so the coroutine owns it through the wait, after callAfter has returned.
Co delayed(double seconds, std::function<void()> fn) {
    co_await wait(seconds);
    fn();
}
}  // namespace

Coroutine callAfter(Behaviour* owner, float seconds, std::function<void()> fn) {
    if (!owner || !fn) return {};
    return owner->StartCoroutine(delayed(seconds, std::move(fn)));
}

AudioClip* playRandomClip(AudioSource* source, const std::vector<Ref<AudioClip>>& clips,
                          Vector2 pitchRange, float volume) {
    if (!source) return nullptr;
    std::vector<AudioClip*> usable;
    for (const Ref<AudioClip>& c : clips)
        if (AudioClip* clip = c.get()) usable.push_back(clip);
    if (usable.empty()) return nullptr;
    // The index stays within the list only while the integer Range leaves out its upper end.
    AudioClip* clip = usable[size_t(RandomF::Range(0, int(usable.size())))];
    source->pitch = RandomF::Range(pitchRange.x, pitchRange.y);
    source->PlayOneShot(clip, volume);
    return clip;
}

}  // namespace engine

namespace engine {
bool inScreenArea(Vector4 area, Vector2 p) {
    float w = float(Screen::width()), h = float(Screen::height());
    float x0 = area.x * w, y0 = area.y * h;
    // The far edges are excluded, so two areas sharing an edge never both claim a point.
    return p.x >= x0 && p.x < x0 + area.z * w && p.y >= y0 && p.y < y0 + area.w * h;
}
}  // namespace engine
