/*
 * Plays a clip through another object's audio source, and runs the fade, wait and load that a
 * button starts, passing the result back through a pointer.
 */
#include "flow/MenuTouch.h"

#include "flow/FadeInOut.h"
#include "flow/SceneLoadFailure.h"
#include "platform/core/Helpers.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

void playTouchSound(const Ref<GameObject>& sound, const Ref<AudioClip>& clip, float volume) {
    GameObject* object = need(sound);
    AudioSource* source = object ? audioSourceOn(object) : nullptr;
    AudioClip* touch = need(clip);
    if (!source || !touch) return;
    source->clip = touch;
    source->PlayOneShot(touch, volume);
}

Co fadeOutAndLoad(const Component& button, std::string scene, bool* loaded) {
    FadeInOut::fadeOut();
    co_await wait(1);
    auto op = SceneManager::LoadSceneAsync(scene);
    co_await waitForLoadOrFailure(op);
    if (op->failed()) stayAfterFailedLoad(button, scene);
    // Written only after the waits, so the bool must outlive this coroutine; SceneButton::Go keeps
    // it in its own frame.
    if (loaded) *loaded = !op->failed();
}
