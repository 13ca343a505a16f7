#pragma once
// Triangle meshes: primitives built in code, Wavefront OBJ files from content/models/.
// Shared by rendering (drawing) and physics (mesh colliders, navigation geometry).
#include <vector>

#include "platform/core/Asset.h"
#include "platform/core/Bounds.h"
#include "platform/core/Math.h"

namespace engine {

enum class PrimitiveType { Cube, Sphere, Capsule, Cylinder, Plane, Quad };

class Mesh : public Asset {
public:
    std::vector<Vector3> vertices;
    std::vector<Vector3> normals;  // empty or one per vertex
    std::vector<Vector2> uv;       // empty or one per vertex
    std::vector<int> triangles;    // three vertex indices per triangle, clockwise seen from outside

    Bounds bounds() const;  // in the mesh's own space
    // Shared, unit-sized primitive meshes (cube 1 m, sphere diameter 1 m, capsule 2 m tall,
    // plane 10 x 10 m facing up, quad 1 x 1 m facing -z).
    static Mesh* primitive(PrimitiveType type);
    // content/models/NAME.obj, or "Cube", "Sphere", ... for the primitives.
    static const AssetKind& assetKind();
};

// Anything that carries a mesh on an object (the renderer's mesh filter); mesh colliders
// take theirs from it when they name none.
class IMeshSource {
public:
    virtual ~IMeshSource() = default;
    virtual Mesh* sharedMeshOf() const = 0;
};

}  // namespace engine
