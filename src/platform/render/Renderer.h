#pragma once
// What draws an object: its mesh (MeshFilter) and the materials it is drawn with (MeshRenderer).
//
// Materials: the level data sets a renderer's shared materials ("materials"). material() gives
// the renderer its own copy of the first one on first use, so changing it changes this object
// only; sharedMaterial() is the shared one, and changing it changes every object that uses it.
#include <memory>
#include <vector>

#include "platform/core/Bounds.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Mesh.h"
#include "platform/render/Material.h"

namespace engine {

class Renderer : public Behaviour {
public:
    std::vector<Ref<Material>> sharedMaterials;  // level data: "materials"
    bool castShadows = true;
    bool receiveShadows = true;
    Color realtimeEmission = Color::black;  // what DynamicGI::SetEmissive last reported

    Renderer() = default;
    Renderer(const Renderer& other);  // own copies are copied too
    ~Renderer() override;

    // This renderer's own copy of the first material (made on first use); null, after a
    // warning, when there is no material.
    Material* material();
    // Own copies of every slot.
    std::vector<Material*> materials();
    Material* sharedMaterial() const;  // the first shared material, or null
    // Puts m in the first slot (dropping this renderer's own copy of the old one).
    void setSharedMaterial(Material* m);
    // What slot i is drawn with: the own copy if one was made, else the shared material.
    Material* materialForDrawing(size_t slot) const;
    size_t materialCount() const { return sharedMaterials.size(); }

    // The world-space box around what it draws.
    virtual Bounds bounds() const = 0;

    void OnEnable() override;
    void OnDisable() override;
    // The enabled renderers on active objects, in the order they were enabled.
    static std::vector<Renderer*> allRenderers();
    static void allRenderers(std::vector<Renderer*>& out);  // the same into the caller's list

    ENGINE_REFLECT(Renderer, FIELD_AS(sharedMaterials, "materials"),
                   FIELDS(castShadows, receiveShadows))

private:
    Material* ownCopy(size_t slot);
    std::vector<std::unique_ptr<Material>> own_;  // parallel to sharedMaterials

public:
    int listSlot_ = -1;
};

class MeshFilter : public Component, public IMeshSource {
public:
    Ref<Mesh> sharedMesh;  // level data: "mesh" (a model name or Cube, Sphere, ...)

    Mesh* mesh() const { return sharedMesh.get(); }
    Mesh* sharedMeshOf() const override { return sharedMesh.get(); }

    ENGINE_REFLECT(MeshFilter, FIELD_AS(sharedMesh, "mesh"))
};

class MeshRenderer : public Renderer {
public:
    // The mesh of the MeshFilter on the object, transformed; a point at the object without one.
    Bounds bounds() const override;

    ENGINE_REFLECT(MeshRenderer, BASE(Renderer))
};

// Real-time global illumination: headless it records what the game reports.
struct DynamicGI {
    static void SetEmissive(Renderer* renderer, Color color);
};

}  // namespace engine
