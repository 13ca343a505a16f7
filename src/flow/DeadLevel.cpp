#include "flow/DeadLevel.h"

#include "flow/FadeInOut.h"
#include "flow/SceneLoadFailure.h"
#include "platform/scene/SceneManager.h"

using namespace engine;

GameObject* taggedToRemove(const Component& self, const char* tag) {
    GameObject* found = GameObject::FindWithTag(tag);
    if (!found)
        Log::warning(self.type().name + " on '" + self.name() + "': no object tagged \"" + tag +
                     "\" to remove");
    return found;
}

namespace {
// Level-data fields warn once when unset; tag lookups have warned already.
GameObject* target(const Ref<GameObject>& ref, bool fromTag) {
    return fromTag ? ref.get() : need(ref);
}
}  // namespace

void LevelTeardown::Start() {
    if (steps_.findByTag) {
        Player = taggedToRemove(*this, "Player");
        NGUI = taggedToRemove(*this, "NGUI");
    }
    StartCoroutine(Run());
}

Co LevelTeardown::Run() {
    FadeInOut::fadeOut();
    co_await wait(steps_.waitInBlack);
    co_await leaveFor(*this, steps_.scene, target(Player, steps_.findByTag),
                      target(NGUI, steps_.findByTag));
}

bool canLeaveFor(const Component& self, const std::string& scene) {
    if (SceneManager::buildIndexOf(scene) >= 0) return true;
    stayAfterFailedLoad(self, scene);
    return false;
}

Co leaveFor(const Component& self, std::string scene, GameObject* player, GameObject* ui) {
    if (!canLeaveFor(self, scene)) co_return;
    Destroy(player);
    Destroy(ui);
    const std::string from = SceneManager::GetActiveScene().name;
    SceneManager::LoadScene(scene);
    // Still here a frame later (the caller was not under the player or the UI root): the
    // scene's file failed to load, and the level must not stay black.
    co_await nextFrame();
    if (SceneManager::GetActiveScene().name == from) stayAfterFailedLoad(self, scene);
}
