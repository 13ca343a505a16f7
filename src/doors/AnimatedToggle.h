#pragma once
// The animated toggle: a part that opens and closes by playing a clip on the Animation component
// of its root object, with a one-shot sound on the root's AudioSource, a closed flag that changes
// only when a move has ended, and tap colliders that are off while it moves, so that a second tap
// cannot start another move. The scripted doors and hatches (doors/AnimatedDoors.h) are made of
// it; fuse-box doors and breaker switches are the same kind of part.
//
// The owner keeps the fields under its own level-data names and describes a part by reference
// to them. A part lives only inside the owner's own sequences, which end with the owner, so the
// references never outlive what they refer to:
//
//   engine::Co FuseBox::Open1() {
//       TogglePart door{*this, F1AnimationRoot, dclosed1, {&DoorOFFpicap1}};
//       ToggleMotion opening{F1Open, openSound, openvolum};
//       if (!AnimatedToggle::canMove(door, opening)) co_return;   // warned; stays shut
//       co_await AnimatedToggle::move(door, opening, false, [this] { show(DoorCloseDv1); });
//       // ... steps after the tap collider is on again
//   }
#include <array>
#include <functional>

#include "platform/anim/Animation.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"

// One part, as references to its owner's fields.
struct TogglePart {
    const engine::Component& owner;               // named in the warnings
    const engine::Ref<engine::GameObject>& root;  // carries the Animation and the AudioSource
    bool& closed;                                 // true while the part is closed
    // Objects whose colliders the player taps; null entries for a part with fewer (or none).
    std::array<const engine::Ref<engine::GameObject>*, 2> touch{};
};

// One way of moving a part: opening or closing.
struct ToggleMotion {
    const engine::Ref<engine::AnimationClip>& clip;  // the motion; a move lasts its length
    const engine::Ref<engine::AudioClip>& sound;     // once on the root's source, set as its clip
    float volume = 1;                                // [0..1] of the sound
};

class AnimatedToggle {
public:
    // Whether the motion can be played: the root and the clip are set and the root carries an
    // Animation component. If not, a warning names the owner and what is missing, and the part
    // stays as it is (flag and tap colliders included).
    static bool canMove(const TogglePart& part, const ToggleMotion& motion);
    // One move: the tap colliders off; the sound set as the root's audio clip and played once at
    // its volume; the clip set as the root's animation clip and played; a wait of the clip's
    // length (scaled time); the closed flag set to `closedAfter`; `then`, the owner's switching
    // of objects; the tap colliders on again. A part that cannot move is left as it is, silently
    // (canMove is what warns).
    static engine::Co move(TogglePart part, ToggleMotion motion, bool closedAfter,
                           std::function<void()> then = {});
    static void setTouch(const TogglePart& part, bool on);
    // Warns, naming the owner, about each set tap object that has no collider to tap (for the
    // owner's Start).
    static void checkTouch(const TogglePart& part);
};
