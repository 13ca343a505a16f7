/*
 * Runs a toggle's move in order and finishes once the clip's length has passed, leaving the tap
 * collider off.
 */
#include "puzzles/AnimatedToggle.h"

#include "platform/physics/Collider.h"

using namespace engine;

Co moveToggle(ToggleMove move) {
    setColliderEnabled(move.tap, false);
    if (GameObject* root = need(move.root))
        setClipAndPlayOnce(audioSourceOn(root), move.sound, move.volume);
    playClip(move.root, move.clip);
    co_await wait(clipLength(move.clip));
}
