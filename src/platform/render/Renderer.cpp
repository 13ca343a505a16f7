/*
 * Keeps the list of enabled renderers and decides which material each slot is drawn with. Every
 * slot has a shared material and may have a private copy in own_, made by ownCopy when material()
 * or materials() first asks for it; drawing prefers that copy. The file also computes a mesh
 * renderer's world box and records reported emission.
 */
#include "platform/render/Renderer.h"

#include "platform/core/ComponentList.h"
#include "platform/core/Log.h"

namespace engine {

namespace {
media::ComponentList<Renderer, &Renderer::listSlot_>& renderers() {
    static media::ComponentList<Renderer, &Renderer::listSlot_> list;
    return list;
}
}  // namespace

Renderer::Renderer(const Renderer& o)
    : Behaviour(o),
      sharedMaterials(o.sharedMaterials),
      castShadows(o.castShadows),
      receiveShadows(o.receiveShadows),
      realtimeEmission(o.realtimeEmission) {
    // Copies each private material so that the two renderers don't change each other's; empty
    // slots stay null to keep the indices aligned.
    for (auto& m : o.own_) own_.push_back(m ? std::make_unique<Material>(*m) : nullptr);
    for (size_t i = 0; i < own_.size(); ++i)
        if (own_[i]) own_[i]->assetName = o.own_[i]->assetName;  // a copy of a copy keeps its name
}

Renderer::~Renderer() {
    renderers().remove(this);
}
void Renderer::OnEnable() {
    renderers().add(this);
}
void Renderer::OnDisable() {
    renderers().remove(this);
}

void Renderer::allRenderers(std::vector<Renderer*>& out) {
    out.clear();
    for (Renderer* r : renderers().items())
        if (r) out.push_back(r);
}

std::vector<Renderer*> Renderer::allRenderers() {
    std::vector<Renderer*> out;
    allRenderers(out);
    return out;
}

// The slot must be below sharedMaterials.size(). Growing own_ moves only the owning pointers, so
// material addresses handed out earlier stay valid. An empty shared slot gives null and is tried
// again on the next call.
Material* Renderer::ownCopy(size_t slot) {
    if (own_.size() < sharedMaterials.size()) own_.resize(sharedMaterials.size());
    if (own_[slot]) return own_[slot].get();
    Material* shared = sharedMaterials[slot].get();
    if (!shared) return nullptr;
    own_[slot] = std::make_unique<Material>(*shared);
    return own_[slot].get();
}

Material* Renderer::material() {
    Material* m = sharedMaterials.empty() ? nullptr : ownCopy(0);
    if (!m) Log::warning(media::where(this) + ": has no material");
    return m;
}

std::vector<Material*> Renderer::materials() {
    std::vector<Material*> out;
    for (size_t i = 0; i < sharedMaterials.size(); ++i) out.push_back(ownCopy(i));
    return out;
}

Material* Renderer::sharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials[0].get();
}

void Renderer::setSharedMaterial(Material* m) {
    if (sharedMaterials.empty()) sharedMaterials.resize(1);
    sharedMaterials[0] = m;
    // Without this the old private copy would still be drawn instead of m. Pointers that
    // material() returned earlier are dangling afterwards.
    if (!own_.empty()) own_[0].reset();
}

// Never makes a copy, so drawing doesn't split objects off from their shared material. own_ may be
// shorter than sharedMaterials, hence its own size check.
Material* Renderer::materialForDrawing(size_t slot) const {
    if (slot >= sharedMaterials.size()) return nullptr;
    if (slot < own_.size() && own_[slot]) return own_[slot].get();
    return sharedMaterials[slot].get();
}

Bounds MeshRenderer::bounds() const {
    Transform* t = transform();
    auto* filter = GetComponent<MeshFilter>();
    Mesh* mesh = filter ? filter->sharedMesh.get() : nullptr;
    if (!mesh) return Bounds(t->position(), Vector3::zero);
    Bounds local = mesh->bounds();
    Matrix4x4 m = t->localToWorldMatrix();
    Vector3 lo = local.min(), hi = local.max();
    Bounds out(m.MultiplyPoint3x4(lo), Vector3::zero);
    // The bits of i choose the corner: 5 is binary 101 and takes hi.x, lo.y, hi.z. All eight are
    // needed because under rotation any corner can be the outermost; corner 0 already started the
    // box.
    for (int i = 1; i < 8; ++i)
        out.Encapsulate(
            m.MultiplyPoint3x4({i & 1 ? hi.x : lo.x, i & 2 ? hi.y : lo.y, i & 4 ? hi.z : lo.z}));
    return out;
}

void DynamicGI::SetEmissive(Renderer* renderer, Color color) {
    if (renderer) renderer->realtimeEmission = color;
}

}  // namespace engine
