#pragma once
// Steps the scares share: the parts a scare reaches through a level-data object (the player's
// camera, its filters, a clip player), each looked up null-safe. A part the object lacks is
// logged once per component and part, and the step is skipped: a scare never stops the game.
#include <string_view>

#include "platform/anim/Animation.h"
#include "platform/core/Engine.h"

namespace scares {

// Logs "<Type> on '<path>': '<object>' has no <part>" once for this component and part.
void warnMissing(const engine::Component& self, const engine::GameObject& on,
                 std::string_view part);

// The component of type T on the object or below it, or null after the once-only warning
// (an unset reference warns as an unset field).
template <class T>
T* partOf(const engine::Component& self, const engine::Ref<engine::GameObject>& object) {
    engine::GameObject* go = engine::need(object);
    if (!go) return nullptr;
    if (T* part = go->GetComponentInChildren<T>(true)) return part;
    warnMissing(self, *go, T::staticType().name);
    return nullptr;
}

// Switches an on/off component of the object (a camera filter, a clip player).
template <class T>
void setPart(const engine::Component& self, const engine::Ref<engine::GameObject>& object,
             bool on) {
    if (T* part = partOf<T>(self, object)) part->setEnabled(on);
}

// The first-person camera's shake speed and head-bob input-velocity cap [cm/s].
void setShakeSpeed(const engine::Component& self, const engine::Ref<engine::GameObject>& camera,
                   float speed);
void setBobCap(const engine::Component& self, const engine::Ref<engine::GameObject>& camera,
               float cap);

// Makes `clip` the default clip of the object's clip player and plays it.
void playLegacyClip(const engine::Component& self, const engine::Ref<engine::GameObject>& root,
                    const engine::Ref<engine::AnimationClip>& clip);

}  // namespace scares
