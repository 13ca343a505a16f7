#pragma once
// One hidden window with an OpenGL 3.3 context on a private X server, shared by the tests of
// a suite, and small picture helpers: an RGBA8 texture from pixels, a texture read back, and
// measures over pixels. Tests skip where no X server can be started.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "VirtualDisplay.h"
#include "platform/app/Window.h"
#include "platform/gl/GlApi.h"
#include "platform/gl/RenderTarget.h"

namespace guifx {

using Pixels = std::vector<uint8_t>;  // RGBA, top row first

struct Rgb {
    int r = 0, g = 0, b = 0;
};

class GlContext : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        display_ = new VirtualDisplay();
        if (!display_->available()) return;
        window_ = new engine::Window();
        engine::WindowOptions o;
        o.width = 64;
        o.height = 64;
        o.hidden = true;
        std::string error;
        ready_ = window_->open(o, error);
    }
    static void TearDownTestSuite() {
        delete window_;
        delete display_;
        window_ = nullptr;
        display_ = nullptr;
        ready_ = false;
    }
    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no X server with OpenGL 3.3 could be started";
    }

    // An RGBA8 texture holding `rgba` (top row first, as pictures are given).
    static unsigned upload(const Pixels& rgba, int w, int h) {
        GLuint t = 0;
        glGenTextures(1, &t);
        glBindTexture(GL_TEXTURE_2D, t);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
        return t;
    }

    // The pixels of a w x h texture, top row first.
    static Pixels readTexture(unsigned texture, int w, int h) {
        GLuint fbo = 0;
        glGenFramebuffers(1, &fbo);
        glBindFramebuffer(GL_FRAMEBUFFER, fbo);
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
        Pixels out;
        engine::gl::readPixels(fbo, w, h, out);
        glBindFramebuffer(GL_FRAMEBUFFER, 0);
        glDeleteFramebuffers(1, &fbo);
        return out;
    }

    static inline VirtualDisplay* display_ = nullptr;
    static inline engine::Window* window_ = nullptr;
    static inline bool ready_ = false;
};

inline Rgb pixelAt(const Pixels& p, int w, int x, int y) {  // x, y from the top-left
    size_t i = (size_t(y) * size_t(w) + size_t(x)) * 4;
    return {p[i], p[i + 1], p[i + 2]};
}

inline double luma(Rgb c) {
    return 0.299 * c.r + 0.587 * c.g + 0.114 * c.b;
}

// The share of pixels where some channel differs by more than `tolerance` levels.
inline double changedShare(const Pixels& a, const Pixels& b, int tolerance = 8) {
    size_t changed = 0, n = a.size() / 4;
    for (size_t i = 0; i < n; ++i)
        for (size_t c = 0; c < 3; ++c)
            if (std::abs(int(a[i * 4 + c]) - int(b[i * 4 + c])) > tolerance) {
                ++changed;
                break;
            }
    return n ? double(changed) / double(n) : 0;
}

struct Mean {
    double r = 0, g = 0, b = 0;
};
inline Mean mean(const Pixels& p) {
    Mean m;
    size_t n = p.size() / 4;
    for (size_t i = 0; i < n; ++i) {
        m.r += p[i * 4];
        m.g += p[i * 4 + 1];
        m.b += p[i * 4 + 2];
    }
    if (n) m = {m.r / double(n), m.g / double(n), m.b / double(n)};
    return m;
}

// Standard deviation of brightness: how much contrast the picture has.
inline double contrast(const Pixels& p, int w, int h) {
    double sum = 0, sq = 0;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            double l = luma(pixelAt(p, w, x, y));
            sum += l;
            sq += l * l;
        }
    double n = double(w) * double(h), m = sum / n;
    return std::sqrt(std::max(0.0, sq / n - m * m));
}

}  // namespace guifx
