/*
 * Polls the asynchronous load once a frame while Update sizes the bar from the same operation:
 * progress 0.5 gives 361 px.
 */
#include "flow/LoadScene.h"

#include "flow/SceneLoadFailure.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

Co LoadScene::Start_() {
    async = SceneManager::LoadSceneAsync(levelName);
    while (!async->isDone()) {
        if (async->failed()) {
            // The menu's watcher waits on this flag, so a failure must clear it too.
            isLoading = false;
            stayAfterFailedLoad(*this, levelName);
            co_return;
        }
        co_await nextFrame();
    }
    isLoading = false;
}

void LoadScene::Update() {
    if (!isLoading || !async) return;  // the menu may set the flag a moment before the load
    UIImage* bar = need(lineBar);
    RectTransform* rect = bar ? bar->GetComponent<RectTransform>() : nullptr;
    if (rect) rect->sizeDelta.x = kFullBarWidth * async->progress();
}
