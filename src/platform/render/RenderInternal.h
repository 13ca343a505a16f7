#pragma once
// Private to the render module.
#include "platform/core/ComponentList.h"
#include "platform/core/Value.h"
#include "platform/render/ParticleSystem.h"

namespace engine {

media::ComponentList<ParticleSystem, &ParticleSystem::listSlot_>& particleSystems();

// [r, g, b], [r, g, b, a] or "#RRGGBB[AA]" / a colour name, as files write colours.
bool readColorValue(const Value& v, Color& out);

}  // namespace engine
