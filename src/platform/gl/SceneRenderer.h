#pragma once
// The windowed renderer: every enabled camera in depth order into its viewport (each through
// its image effects), then the 2D layers, into one framebuffer the size of the game's screen.
// Needs a current OpenGL 3.3 core context for its whole life.
#include <memory>
#include <string>

namespace engine::gl {

struct FrameStats {
    int cameras = 0;
    int objects = 0;    // meshes, particle systems and texts drawn, over all cameras
    int drawCalls = 0;  // what they took: objects sharing a mesh and material go in one
    int culled = 0;     // renderers outside their camera's view
};

class SceneRenderer {
public:
    SceneRenderer();
    ~SceneRenderer();
    SceneRenderer(const SceneRenderer&) = delete;
    SceneRenderer& operator=(const SceneRenderer&) = delete;

    // Compiles the passes and readies the camera effects and the 2D painter from `contentDir`
    // (their faults go to the developer log; they then draw nothing). A surface pass that does
    // not compile is logged and everything is drawn in plain colours. False, with `error`,
    // only when not even that can draw.
    bool init(const std::string& contentDir, std::string& error);

    // One frame into framebuffer `target` (0: the window) of width x height pixels.
    // `time` [s] moves the effects' grain.
    void render(unsigned target, int width, int height, double time);

    const FrameStats& stats() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
