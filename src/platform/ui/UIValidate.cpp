// `lowlight validate` also warns about toolkit buttons that nothing can tap and sprites with no
// picture (they would draw as a magenta placeholder).
#include "platform/core/Asset.h"
#include "platform/physics/Collider.h"
#include "platform/render/Material.h"
#include "platform/scene/Content.h"
#include "platform/ui/HudButton.h"
#include "platform/ui/HudSprite.h"

namespace engine {
namespace {
// The collider has to be on the button's own object; one on a child does not satisfy the check.
void checkButtons(const std::vector<GameObject*>& objects, const std::string& file,
                  std::vector<std::string>& warnings) {
    for (GameObject* go : objects)
        if (go->GetComponent<HudButton>() && !go->GetComponent<Collider>())
            warnings.push_back(file + ": " + go->path() +
                               ": HudButton has no collider, so it cannot be tapped");
}

// Looks each name up among the texture assets, where an empty result means not found. Sprites
// without a name are passed over, as UIDrawables does not list them and so no placeholder would
// show.
void checkSprites(const std::vector<GameObject*>& objects, const std::string& file,
                  std::vector<std::string>& warnings) {
    for (GameObject* go : objects)
        for (HudSprite* sprite : go->GetComponents<HudSprite>())
            if (!sprite->spriteName.empty() &&
                Assets::find(Texture2D::assetKind(), sprite->spriteName).empty())
                warnings.push_back(file + ": " + go->path() + ": HudSprite '" + sprite->spriteName +
                                   "' has no picture in textures/");
}

// Initialising this constant is what registers the two checks; its value is not read here. The
// functions are local to this file, so the pointers handed over are how the validator reaches
// them.
const bool kButtonCheck = [] {
    addSceneCheck(&checkButtons);
    addSceneCheck(&checkSprites);
    return true;
}();
}  // namespace
}  // namespace engine
