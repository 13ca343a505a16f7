/*
 * Keeps one off-screen framebuffer at a requested size and copies framebuffers back to memory.
 * ensure does nothing while the size matches; otherwise it releases the old GL objects and builds
 * new ones, recording the size only once the driver accepts them. The destructor calls GL too, so
 * the context must still be current then.
 */
#include "platform/gl/RenderTarget.h"

#include <cstring>

#include "platform/gl/GlApi.h"
#include "platform/gl/GlTexture.h"

namespace engine::gl {

RenderTarget::~RenderTarget() {
    release();
}

void RenderTarget::release() {
    if (fbo_) glDeleteFramebuffers(1, &fbo_);
    if (colour_) glDeleteTextures(1, &colour_);
    if (depth_) glDeleteRenderbuffers(1, &depth_);
    // Zeroed names make a second release delete nothing and the next ensure build afresh.
    fbo_ = colour_ = depth_ = 0;
    width_ = height_ = 0;
}

bool RenderTarget::ensure(int width, int height) {
    if (fbo_ && width == width_ && height == height_) return true;
    release();
    glGenTextures(1, &colour_);
    glBindTexture(GL_TEXTURE_2D, colour_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    setSampling(GL_LINEAR, GL_LINEAR, GL_CLAMP_TO_EDGE);
    glGenRenderbuffers(1, &depth_);
    glBindRenderbuffer(GL_RENDERBUFFER, depth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, width, height);
    glGenFramebuffers(1, &fbo_);
    glBindFramebuffer(GL_FRAMEBUFFER, fbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, colour_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, depth_);
    bool ok = glCheckFramebufferStatus(GL_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
    // A rebuild ends with the default framebuffer bound, so callers bind the target themselves
    // before drawing.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    if (!ok) {
        release();
        return false;
    }
    width_ = width;
    height_ = height;
    return true;
}

void readPixels(unsigned framebuffer, int width, int height, std::vector<uint8_t>& rgba) {
    size_t row = size_t(width) * 4;
    rgba.resize(row * size_t(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
    // GL reads bottom row first.
    std::vector<uint8_t> swap(row);
    // Stopping at half the height swaps each pair once; with 5 rows, 0 trades with 4, 1 with 3,
    // and row 2 stays.
    for (int y = 0; y < height / 2; ++y) {
        uint8_t* a = rgba.data() + size_t(y) * row;
        uint8_t* b = rgba.data() + size_t(height - 1 - y) * row;
        std::memcpy(swap.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, swap.data(), row);
    }
    // The window's alpha is whatever blending left; a picture of the screen is opaque.
    for (size_t i = 3; i < rgba.size(); i += 4) rgba[i] = 255;
}

}  // namespace engine::gl
