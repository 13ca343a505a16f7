#pragma once
// Two small helpers the player's interactables lean on: a call after a delay, and a sound
// picked at random from a list at a random pitch.
#include <functional>
#include <vector>

#include "platform/core/Engine.h"

namespace engine {

class AudioClip;
class AudioSource;

// Calls `fn` once after `seconds` of scaled game time, as a timed sequence of `owner`: it
// ends with the owner (destroyed or deactivated), and StopAllCoroutines() cancels it.
// Returns the sequence's handle; a null owner or empty fn does nothing.
Coroutine callAfter(Behaviour* owner, float seconds, std::function<void()> fn);

// Plays one clip of `clips` (picked by the game's random generator; unset entries are skipped)
// once on `source` after setting the source's pitch to a random value in [pitchRange.x,
// pitchRange.y]. Returns the clip played, or null when the source or every clip is missing.
AudioClip* playRandomClip(AudioSource* source, const std::vector<Ref<AudioClip>>& clips,
                          Vector2 pitchRange, float volume = 1);

}  // namespace engine

namespace engine {
// Whether a screen point [px, origin bottom-left] lies in `area` (x, y, width, height in 0..1
// of the current screen size).
bool inScreenArea(Vector4 area, Vector2 screenPoint);
}  // namespace engine
