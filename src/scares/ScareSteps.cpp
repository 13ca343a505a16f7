/*
 * Reports parts that an object lacks, and carries out small steps on the player's camera or a clip
 * player. Each step finds its part through partOf, which calls warnMissing and returns null on
 * failure, so the step then does nothing.
 */
#include "scares/ScareSteps.h"

#include <set>
#include <string>
#include <utility>

#include "platform/fps/PlayerCamera.h"

using namespace engine;

namespace scares {

void warnMissing(const Component& self, const GameObject& on, std::string_view part) {
    static std::set<std::pair<uint64_t, std::string>> warned;
    // The index fills the high 32 bits, so index 2 with generation 5 gives 0x200000005 and no two
    // pairs share a key.
    const uint64_t who = uint64_t(self.id().index) << 32 | self.id().generation;
    if (!warned.insert({who, std::string(part)}).second) return;
    Log::warning(self.type().name + " on '" + self.gameObject()->path() + "': '" + on.path() +
                 "' has no " + std::string(part));
}

void setShakeSpeed(const Component& self, const Ref<GameObject>& camera, float speed) {
    if (auto* c = partOf<PlayerCamera>(self, camera)) c->SetShakeSpeed(speed);
}

void setBobCap(const Component& self, const Ref<GameObject>& camera, float cap) {
    if (auto* c = partOf<PlayerCamera>(self, camera)) c->SetBobInputVelocityCap(cap);
}

void playLegacyClip(const Component& self, const Ref<GameObject>& root,
                    const Ref<AnimationClip>& clip) {
    Animation* player = partOf<Animation>(self, root);
    // Looked up before the test below, so a missing player doesn't hide an unset clip.
    AnimationClip* c = need(clip);
    if (!player || !c) return;
    player->clip = c;
    player->Play();
}

}  // namespace scares
