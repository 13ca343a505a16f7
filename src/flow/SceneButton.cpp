#include "flow/SceneButton.h"

#include "flow/MenuTouch.h"

using namespace engine;

void SceneButton::OnPointerDown() {
    if (busy_) return;
    busy_ = true;
    StartCoroutine(Go());
}

Co SceneButton::Go() {
    onTouch();
    bool loaded = false;
    co_await fadeOutAndLoad(*this, scene_, &loaded);
    busy_ = loaded;
}
