/*
 * Start launches one coroutine that works through the steps handed to the constructor, skipping
 * waits of zero.
 */
#include "flow/TimedLoader.h"

#include "flow/FadeInOut.h"
#include "flow/SceneLoadFailure.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

void TimedLoader::Start() {
    StartCoroutine(Run());
}

Co TimedLoader::Run() {
    if (steps_.waitBefore > 0) co_await wait(steps_.waitBefore);
    // Asked for only after the first wait, so a name set during that wait still counts.
    const std::string scene = sceneToLoad();
    auto op = SceneManager::LoadSceneAsync(scene);
    // A load that fails at once ends here, before any fade-out begins.
    if (op->failed()) {
        stayAfterFailedLoad(*this, scene);
        co_return;
    }
    if (steps_.fadeOut) FadeInOut::fadeOut();
    if (steps_.waitAfterStart > 0) co_await wait(steps_.waitAfterStart);
    co_await waitForLoadOrFailure(op);
    if (op->failed()) stayAfterFailedLoad(*this, scene);
}
