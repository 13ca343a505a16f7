#pragma once
// Private to the pointer module: the cameras taps are cast through, and a cheap test of
// whether they changed since the last frame, so that a still pointer costs no rays.
#include <cstdint>
#include <vector>

#include "platform/core/Object.h"
#include "platform/pointer/Pointer.h"

namespace engine {

class Camera;

class PointerCameras {
public:
    void setProvider(PointerCameraProvider provider) { provider_ = std::move(provider); }
    // The cameras as they are now, in the order taps try them.
    const std::vector<PointerCamera>& build();
    // Whether the cameras may differ from when the pointer was last cast: one came, went or
    // changed a setting that bends its rays, one moved by 2 cm or turned by a quarter degree
    // (three pixels of a 60-degree view 720 pixels high: the player camera's calm sway takes
    // about ten frames for that), or the screen changed size. Always true for a provider set from
    // outside, whose cameras it cannot see.
    bool changed();
    // The pointer was cast through the cameras as changed() last saw them.
    void cast() { atCast_.swap(now_); }

private:
    struct Pose {
        ObjectId id;
        Vector3 position;
        Quaternion rotation;
    };
    struct Snapshot {
        int width = -1, height = -1;  // of the screen
        std::vector<Pose> poses;
        std::vector<uint32_t> settings;  // every camera's ray-bending settings, bit for bit
        void swap(Snapshot& o) noexcept;
    };
    void take(Snapshot& out);
    static bool same(const Snapshot& a, const Snapshot& b);

    PointerCameraProvider provider_;
    std::vector<PointerCamera> list_;
    std::vector<Camera*> cameras_;  // scratch, reused every frame
    Snapshot atCast_, now_;
};

}  // namespace engine
