#pragma once
// The story's scripted scenes run on fixed timetables: each row switches an object off, another
// on, does whatever else the row names, then waits. A member states its rows as a constexpr
// table of its own fields, so the order and the waits read as they are played:
//
//   constexpr Step<TextStart> kSteps[] = {
//       {.also = &TextStart::untouchable, .wait = 0.8f},
//       {.show = &TextStart::TextLebel1, .also = &TextStart::openCaptions, .wait = 5.5f}, ...};
//   StartCoroutine(play(*this, kSteps));
//
// An unset object is skipped with the usual once-only warning, so a missing subtitle or sound
// never holds the story up: the rest of the table still plays on time.
#include <cstddef>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"
#include "platform/render/Camera.h"

template <class C>
struct Step {
    engine::Ref<engine::GameObject> C::*hide = nullptr;  // switched off first
    engine::Ref<engine::GameObject> C::*show = nullptr;  // then switched on
    void (C::*also)() = nullptr;                         // anything else the row does, last
    float wait = 0;  // [s] scaled, after the row; 0 goes straight on to the next row
};

template <class C, size_t N>
engine::Co play(C& self, const Step<C> (&steps)[N]) {
    for (const Step<C>& step : steps) {
        if (step.hide) engine::hide(self.*step.hide);
        if (step.show) engine::show(self.*step.show);
        if (step.also) (self.*step.also)();
        if (step.wait > 0) co_await engine::wait(step.wait);
    }
}

// ---- steps shared by the story's scenes ----

// Hides `off` and shows `on`: a lamp that lights, a creature swapped for another.
inline void swapObjects(const engine::Ref<engine::GameObject>& off,
                        const engine::Ref<engine::GameObject>& on) {
    engine::hide(off);
    engine::show(on);
}
// The level's on-screen pause button: untouchable while a scene plays, by its collider.
void setTouchable(const engine::Ref<engine::GameObject>& pauseButton, bool on);
// Enables or disables the camera component (its object stays active).
void setCameraEnabled(const engine::Ref<engine::Camera>& camera, bool on);
// Enables the animator of a character, whose animation then plays; warns when it has none.
void enableAnimator(const engine::Ref<engine::GameObject>& character);

// The caption panel that the subtitled scenes share: the pause button made untouchable for the
// run, and an animated root that opens and closes the panel the subtitles show on.
class CaptionBox : public engine::Behaviour {
public:
    engine::Ref<engine::GameObject> Pause;              // the level's pause button
    engine::Ref<engine::GameObject> TextAnimationRoot;  // carries the panel's animation
    engine::Ref<engine::AnimationClip> TextOpen, TextClose;

    ENGINE_REFLECT(CaptionBox, FIELDS(Pause, TextAnimationRoot, TextOpen, TextClose))

    void untouchable() { setTouchable(Pause, false); }
    void touchable() { setTouchable(Pause, true); }
    void openCaptions() { engine::playClip(TextAnimationRoot, TextOpen); }
    void closeCaptions() { engine::playClip(TextAnimationRoot, TextClose); }
    // Both at once: the scene starts and the pause button goes.
    void openUntouchable() {
        untouchable();
        openCaptions();
    }
    // The run is over: the panel closes and the pause button is back.
    void closeTouchable() {
        closeCaptions();
        touchable();
    }

protected:
    CaptionBox() = default;
    CaptionBox(const CaptionBox&) = default;
};
