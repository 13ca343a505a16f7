#include "flow/StartButton.h"

#include "flow/MenuTouch.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

const char* StartButton::sceneFor(int con) {
    if (con == 1) return "ContinueStop";
    if (con == 0) return "Load1";
    return nullptr;
}

void StartButton::OnPointerDown() {
    const char* scene = sceneFor(PlayerPrefs::GetInt("CON"));
    if (busy_ || !scene) return;
    busy_ = true;
    StartCoroutine(Go(scene));
}

Co StartButton::Go(const char* scene) {
    playTouchSound(Sound, touchSound);
    bool loaded = false;
    co_await fadeOutAndLoad(*this, scene, &loaded);
    busy_ = loaded;  // after a failed load the button works again
}
