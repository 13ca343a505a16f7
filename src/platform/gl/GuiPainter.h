#pragma once
// Draws the 2D layers over the scene: the immediate-mode GUI of this frame, the canvases and the
// 2D toolkit, back to front.
#include <memory>
#include <string>

namespace engine::gl {

class GuiPainter {
public:
    GuiPainter();
    ~GuiPainter();
    GuiPainter(const GuiPainter&) = delete;
    GuiPainter& operator=(const GuiPainter&) = delete;

    // Loads the default font from `contentDir` and compiles the 2D shader. False with the
    // reason in `error` when the shader fails; paint() then draws nothing. A font that cannot
    // be read is a warning naming it: pictures still draw, text does not.
    bool init(const std::string& contentDir, std::string& error);

    // Paints over the bound framebuffer of width x height pixels.
    void paint(int width, int height);

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace engine::gl
