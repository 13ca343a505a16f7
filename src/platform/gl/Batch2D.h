#pragma once
// Textured, tinted quads in screen units (origin top-left, y down), gathered into one dynamic
// vertex buffer and drawn in as few calls as the textures allow, in the order they were given.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Color.h"
#include "platform/gl/GlProgram.h"

namespace engine::gl {

// A quad's corners in pixels and its part of the texture (0..1, v = 0 at the top row).
struct Quad2D {
    float x0 = 0, y0 = 0, x1 = 0, y1 = 0;
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
};

class Batch2D {
public:
    Batch2D() = default;
    ~Batch2D();
    Batch2D(const Batch2D&) = delete;
    Batch2D& operator=(const Batch2D&) = delete;

    // Compiles the shader and makes the buffers; needs a current context.
    bool init(std::string& error);
    bool ready() const;

    // Starts a layer over the bound framebuffer of width x height pixels, whose quads are given
    // in a view of viewWidth x viewHeight units spread over it: blending on, depth and culling
    // off. end() draws what is left and puts those switches back as they were.
    void begin(int width, int height, float viewWidth, float viewHeight);
    // `texture` is a GL texture name; its texels are multiplied by `tint` (straight alpha).
    void quad(const Quad2D& q, Color tint, unsigned texture);
    void end();

private:
    struct Vertex {
        float x, y, u, v;
        uint8_t rgba[4];
    };
    void flush();
    void release();

    std::vector<Vertex> vertices_;  // kept between frames: no allocation once warm
    GlProgram program_;
    unsigned vao_ = 0, vbo_ = 0;
    int screenUniform_ = -1;
    size_t bufferBytes_ = 0;
    unsigned texture_ = 0;  // of the quads waiting in vertices_
    bool drawing_ = false;
    struct Switches {
        bool depthTest = false, cullFace = false, blend = false;
    } saved_;
};

}  // namespace engine::gl
