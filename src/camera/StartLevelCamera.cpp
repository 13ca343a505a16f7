/*
 * Disables the Camera on the object of each of three referenced components, once, at start; a
 * holder that yields no component is skipped and the others are still handled.
 */
#include "camera/StartLevelCamera.h"

#include "platform/render/Camera.h"

using namespace engine;

namespace {
void switchOffCamera(const Ref<Component>& holder) {
    Component* c = need(holder);
    if (!c) return;
    if (auto* camera = c->GetComponent<Camera>())
        camera->setEnabled(false);
    else
        Log::warning(c->gameObject()->path() +
                     " carries no Camera for StartLevelCamera to switch off");
}
}  // namespace

void StartLevelCamera::Start() {
    for (const auto* holder : {&PlayerCamera, &PlayerCamera1, &PlayerCamera2})
        switchOffCamera(*holder);
}
