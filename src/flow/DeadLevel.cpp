#include "flow/DeadLevel.h"

#include "flow/FadeInOut.h"
#include "flow/SceneLoadFailure.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

namespace {
// The object carrying the tag, or null after a warning that says which tag the level lacks.
GameObject* tagged(const Component& self, const char* tag) {
    GameObject* found = GameObject::FindWithTag(tag);
    if (!found)
        Log::warning(self.type().name + " on '" + self.name() + "': no object tagged \"" + tag +
                     "\" to remove");
    return found;
}
// Level-data fields warn once when unset; tag lookups have warned already.
GameObject* target(const Ref<GameObject>& ref, bool fromTag) {
    return fromTag ? ref.get() : need(ref);
}
}  // namespace

void LevelTeardown::Start() {
    if (steps_.findByTag) {
        Player = tagged(*this, "Player");
        NGUI = tagged(*this, "NGUI");
    }
    StartCoroutine(Run());
}

Co LevelTeardown::Run() {
    FadeInOut::fadeOut();
    co_await wait(steps_.waitInBlack);
    const std::string scene = steps_.scene;
    if (SceneManager::buildIndexOf(scene) < 0) {
        stayAfterFailedLoad(*this, scene);
        co_return;
    }
    Destroy(target(Player, steps_.findByTag));
    Destroy(target(NGUI, steps_.findByTag));
    const std::string from = SceneManager::GetActiveScene().name;
    SceneManager::LoadScene(scene);
    // Still here a frame later (this object was not under the player or the UI root): the
    // scene's file failed to load, and the level must not stay black.
    co_await nextFrame();
    if (SceneManager::GetActiveScene().name == from) stayAfterFailedLoad(*this, scene);
}
