#pragma once
// Private to the pointer module: the cameras taps are cast through, and a cheap test of
// whether they changed since the last frame, so that a still pointer costs no rays.
#include <cstdint>
#include <vector>

#include "platform/pointer/Pointer.h"

namespace engine {

class Camera;

class PointerCameras {
public:
    void setProvider(PointerCameraProvider provider) { provider_ = std::move(provider); }
    // The cameras as they are now, in the order taps try them.
    const std::vector<PointerCamera>& build();
    // Whether the cameras may differ from the previous call: one came, went, moved or changed
    // a setting that bends its rays, or the screen changed size. Always true for a provider
    // set from outside, whose cameras it cannot see.
    bool changed();

private:
    void fingerprint(std::vector<uint32_t>& out);

    PointerCameraProvider provider_;
    std::vector<PointerCamera> list_;
    std::vector<Camera*> cameras_;  // scratch, reused every frame
    std::vector<uint32_t> last_, now_;
    bool seen_ = false;
};

}  // namespace engine
