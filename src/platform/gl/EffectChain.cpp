#include "platform/gl/EffectChain.h"

namespace engine::gl {

// Pass-through until the effect passes are written.
struct EffectChain::Impl {};

EffectChain::EffectChain() : impl_(std::make_unique<Impl>()) {}
EffectChain::~EffectChain() = default;

bool EffectChain::init(std::string&) { return true; }

unsigned EffectChain::apply(const Camera&, unsigned source, int, int, double) { return source; }

}  // namespace engine::gl
