/*
 * Asks sceneToLoad for the scene on a touch, then Go runs onTouch and the shared fade and load;
 * subclasses vary the sequence through those two virtuals.
 */
#include "flow/SceneButton.h"

#include "flow/MenuTouch.h"

using namespace engine;

void SceneButton::OnPointerDown() {
    const char* scene = sceneToLoad();
    if (busy_ || !scene) return;
    busy_ = true;
    StartCoroutine(Go(scene));
}

Co SceneButton::Go(const char* scene) {
    onTouch();
    bool loaded = false;
    co_await fadeOutAndLoad(*this, scene, &loaded);
    busy_ = loaded;  // after a failed load the button works again
}

void SceneButtonWithSound::onTouch() {
    playTouchSound(Sound, touchSound);
}
