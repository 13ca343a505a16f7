#pragma once
// The progress-bar loader: a menu sets isLoading and starts _Start; the bar then follows the
// asynchronous load until the new scene replaces this one.
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/scene/SceneManager.h"
#include "platform/ui/UIImage.h"

class LoadScene : public engine::Behaviour {
public:
    static constexpr float kFullBarWidth = 722;  // [px] bar width at progress 1

    std::shared_ptr<engine::AsyncOperation> async;  // the running load, set when it starts
    bool isLoading = false;  // set by the menu that starts the load; the bar moves only while set
    std::string levelName;   // the scene to load
    engine::Ref<engine::UIImage> lineBar;  // the progress bar

    // Not run when the component starts: the menu starts it by name.
    engine::Co Start_();
    // While loading, the bar's width is kFullBarWidth × progress; its height is kept.
    void Update() override;

    ENGINE_REFLECT(LoadScene, FIELDS(isLoading, levelName, lineBar), OP_AS(Start_, "_Start"))
};
