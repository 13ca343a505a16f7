/*
 * Start launches one coroutine that plays the ending step by step, each wait counting from the
 * step before it. The VHS switch is a free function that takes the component only to name it in
 * the warning.
 */
#include "flow/TheEND.h"

#include "flow/FadeInOut.h"
#include "flow/MenuTouch.h"
#include "flow/SceneLoadFailure.h"
#include "platform/effects/Effects.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

void TheEND::Start() {
    StartCoroutine(Run());
}

void startVhsLook(const Component& self, const Ref<Camera>& camera) {
    Camera* cam = need(camera);
    if (!cam) return;
    if (VHSEffect* vhs = cam->GetComponent<VHSEffect>())
        vhs->setEnabled(true);
    else
        Log::warning(self.type().name + " on '" + self.name() + "': camera '" + cam->name() +
                     "' has no VHSEffect to switch on");
}

Co TheEND::Run() {
    co_await wait(kBeforeSting);
    playTouchSound(Sound, touchSound1);
    startVhsLook(*this, PlayerCamera);
    co_await wait(kBeforeFade);
    FadeInOut::fadeOut();
    // The load is requested 6 + 2 + 2 = 10 s of scaled time after Start.
    co_await wait(kInBlack);
    auto op = SceneManager::LoadSceneAsync(LoadLevel);
    co_await waitForLoadOrFailure(op);
    if (op->failed()) stayAfterFailedLoad(*this, LoadLevel);
}
