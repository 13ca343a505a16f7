#pragma once
// What a material asks of the surface pass, read from its shader's look and its properties.
#include "platform/core/Color.h"
#include "platform/core/Math.h"

namespace engine {
class Material;
class Texture;
}  // namespace engine

namespace engine::gl {

enum class Blend { Opaque, Alpha, Additive };

struct SurfaceLook {
    bool lit = true;
    bool selfIllum = false;
    bool dissolve = false;
    Blend blend = Blend::Opaque;
    Color color = Color::white;
    Color emission = Color::black;
    const Texture* mainTexture = nullptr;
    Vector4 mainST{1, 1, 0, 0};  // scale xy, offset zw
    const Texture* dissolveTexture = nullptr;
    Vector4 dissolveST{1, 1, 0, 0};
    float dissolvePower = 1;
    Color dissolveEdge = Color::white;
    float dissolveThickness = 0.1f;
};

// Reads `material` (null: plain white lit) without the warnings that Material's getters give
// for properties its shader lacks. A shader look the renderer does not know is drawn lit,
// after one warning naming the shader.
void readSurface(const Material* material, SurfaceLook& out);

}  // namespace engine::gl
