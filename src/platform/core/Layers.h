#pragma once
// The 32 layers, named by content/layers.json, and masks of them.
#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

struct LayerMask {
    uint32_t value = ~0u;                           // everything
    static int NameToLayer(std::string_view name);  // -1 when unknown
    static std::string LayerToName(int layer);      // empty when unnamed
    static LayerMask GetMask(std::initializer_list<std::string_view> names);
    bool contains(int layer) const { return layer >= 0 && layer < 32 && (value >> layer) & 1u; }
    friend bool operator==(LayerMask a, LayerMask b) = default;
};

namespace Layers {
constexpr int kCount = 32;
// Restores the defaults: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water", 5 "UI".
void reset();
// Names one layer; false for an index outside 0..31.
bool setName(int layer, std::string name);
}  // namespace Layers

}  // namespace engine
