/*
 * Switches single components of scene objects for the story scripts: a pause button's collider, a
 * camera, or a character's animator, where a missing Animator is logged and the scene goes on.
 */
#include "story/Timetable.h"

#include "platform/anim/Animator.h"
#include "platform/physics/Collider.h"

using namespace engine;

void setTouchable(const Ref<GameObject>& pauseButton, bool on) {
    setColliderEnabled(pauseButton, on);
}

void setCameraEnabled(const Ref<Camera>& camera, bool on) {
    setEnabled(camera, on);
}

void enableAnimator(const Ref<GameObject>& character) {
    GameObject* go = need(character);
    if (!go) return;
    if (Animator* animator = go->GetComponent<Animator>())
        animator->setEnabled(true);
    else
        Log::warning("'" + go->name() + "' has no Animator to start");
}
