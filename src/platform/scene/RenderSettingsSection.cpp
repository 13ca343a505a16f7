// A scene's "renderSettings" block (fog, ambient light): checked with the file, set when the
// scene comes in; a scene without one gets the defaults, not the previous scene's fog.
#include "platform/core/Log.h"
#include "platform/render/RenderSettings.h"
#include "platform/scene/SceneLoader.h"

namespace engine {
namespace {

void applyRenderSettings(const Value* block) {
    RenderSettings::Reset();
    std::string error;
    if (block && !RenderSettings::apply(*block, error)) Log::error(error);  // checked already
}

const bool registered = [] {
    addSceneSection({"renderSettings", &RenderSettings::check, &applyRenderSettings});
    return true;
}();

}  // namespace
}  // namespace engine
