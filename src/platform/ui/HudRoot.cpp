/*
 * Goes through the objects the runtime holds under the tag, passing over inactive ones and those
 * without a HudRoot.
 */
#include "platform/ui/HudRoot.h"

#include "platform/core/Runtime.h"

namespace engine {

HudRoot* HudRoot::find(std::string_view tag) {
    for (GameObject* go : Runtime::current().withTag(tag))
        if (go->activeInHierarchy())
            if (auto* root = go->GetComponent<HudRoot>()) return root;
    return nullptr;
}

}  // namespace engine
