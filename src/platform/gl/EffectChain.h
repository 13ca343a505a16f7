#pragma once
// The camera image effects, drawn as short full-screen passes over one camera's picture.
#include <memory>
#include <string>

namespace engine {
class Camera;
}

namespace engine::gl {

class EffectChain {
public:
    EffectChain();
    ~EffectChain();
    EffectChain(const EffectChain&) = delete;
    EffectChain& operator=(const EffectChain&) = delete;

    // Compiles the passes. False with the reason in `error` when one fails to compile; the
    // chain then hands pictures through unchanged.
    bool init(std::string& error);

    // Runs every enabled effect component of `camera`'s object, in component order, over
    // `source` (an RGBA8 texture of width x height pixels) and returns the texture that holds
    // the result: `source` itself when no effect is on. `time` is in seconds (moving grain).
    unsigned apply(const Camera& camera, unsigned source, int width, int height, double time);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
