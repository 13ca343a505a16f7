/*
 * Keeps one table of layer names, indexed by layer number, that name lookup, mask building and
 * renaming all share. The table is filled on first use, and reset puts the same five names back.
 */
#include "platform/core/Layers.h"

#include <array>

namespace engine {

namespace {
std::array<std::string, Layers::kCount>& names() {
    static std::array<std::string, Layers::kCount> n = [] {
        std::array<std::string, Layers::kCount> d;
        d[0] = "Default";
        d[1] = "TransparentFX";
        d[2] = "Ignore Raycast";
        d[4] = "Water";
        d[5] = "UI";
        return d;
    }();
    return n;
}
}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed slots, such as 3 by default, hold empty strings, so an empty name must not match;
    // for duplicates the lowest index wins.
    for (int i = 0; i < Layers::kCount; ++i)
        if (!name.empty() && names()[size_t(i)] == name) return i;
    return -1;
}
std::string LayerMask::LayerToName(int layer) {
    return layer >= 0 && layer < Layers::kCount ? names()[size_t(layer)] : std::string();
}
LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> list) {
    LayerMask m{0};
    // Unknown names add no bit; with the default names, "Water" and "UI" give 16 | 32 = 48.
    for (auto n : list)
        if (int l = NameToLayer(n); l >= 0) m.value |= 1u << l;
    return m;
}

namespace Layers {
void reset() {
    auto& n = names();
    n.fill({});
    n[0] = "Default";
    n[1] = "TransparentFX";
    n[2] = "Ignore Raycast";
    n[4] = "Water";
    n[5] = "UI";
}
bool setName(int layer, std::string name) {
    if (layer < 0 || layer >= kCount) return false;
    names()[size_t(layer)] = std::move(name);
    return true;
}
}  // namespace Layers

}  // namespace engine
