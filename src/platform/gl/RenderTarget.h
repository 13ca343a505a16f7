#pragma once
// An off-screen picture: an RGBA8 colour texture with a depth buffer, remade when its size
// changes.
#include <cstdint>
#include <vector>

namespace engine::gl {

class RenderTarget {
public:
    RenderTarget() = default;
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    // Makes (or remakes) it width x height pixels. False when the driver refuses the
    // framebuffer.
    bool ensure(int width, int height);
    void release();

    unsigned framebuffer() const { return fbo_; }
    unsigned colour() const { return colour_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    unsigned fbo_ = 0, colour_ = 0, depth_ = 0;
    int width_ = 0, height_ = 0;
};

// The pixels of a framebuffer, RGBA, top row first (as picture files store them).
void readPixels(unsigned framebuffer, int width, int height, std::vector<uint8_t>& rgba);

}  // namespace engine::gl
