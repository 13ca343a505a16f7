#pragma once
// GLSL sources of the scene passes (without the #version line).
namespace engine::gl::shaders {

// Meshes, particles and 3D text: per-pixel light, fog, shadow, the material looks.
extern const char* const kSurfaceVertex;
extern const char* const kSurfaceFragment;
// What a surface falls back to when the surface pass does not compile: flat colour.
extern const char* const kPlainVertex;
extern const char* const kPlainFragment;
// Depth only, from the light.
extern const char* const kShadowFragment;
// A texture over the whole viewport (a camera's picture onto the screen).
extern const char* const kBlitVertex;
extern const char* const kBlitFragment;

constexpr int kMaxLights = 8;

}  // namespace engine::gl::shaders
