// `lowlight validate` also warns about toolkit buttons that nothing can tap.
#include "platform/physics/Collider.h"
#include "platform/scene/Content.h"
#include "platform/ui/HudButton.h"

namespace engine {
namespace {
void checkButtons(const std::vector<GameObject*>& objects, const std::string& file,
                  std::vector<std::string>& warnings) {
    for (GameObject* go : objects)
        if (go->GetComponent<HudButton>() && !go->GetComponent<Collider>())
            warnings.push_back(file + ": " + go->path() +
                               ": HudButton has no collider, so it cannot be tapped");
}

const bool kButtonCheck = [] {
    addSceneCheck(&checkButtons);
    return true;
}();
}  // namespace
}  // namespace engine
