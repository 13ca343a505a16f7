#include "flow/CamcorderStep.h"

#include "camera/CineCamera.h"

using namespace engine;

namespace {
// The class-wide camcorder is set in its own Awake, which may come after a ClearData's Awake in
// the same scene; the scene search finds it either way.
CineCamera* sceneCamcorder() {
    if (CineCamera* cam = CineCamera::Instance()) return cam;
    return FindObjectOfType<CineCamera>();
}
}  // namespace

void CamcorderStep::runOnce(void (CineCamera::*step)()) {
    if (CineCamera* cam = sceneCamcorder()) (cam->*step)();
    Destroy(gameObject());
}

void ClearData::Awake() {
    runOnce(&CineCamera::ClearSave);
}

void SaveData::Start() {
    runOnce(&CineCamera::Save);
}
