#pragma once
// Colliders: the shapes physics knows an object by. Each follows its object's world pose
// (position, rotation, scale, parent moves) at every fixed step, except on static objects,
// which never move. A collider that is disabled, or whose object is deactivated or destroyed,
// leaves the world at once. Trigger colliders report enter, stay and exit instead of blocking.
//
// Bad sizes (zero or negative, a capsule shorter than its diameter) are replaced by the
// nearest valid value with a warning that names the object.
#include "platform/core/Bounds.h"
#include "platform/core/FieldTraits.h"
#include "platform/core/Mesh.h"

namespace engine {

class Rigidbody;
class PhysicsWorld;

class Collider : public Behaviour {
public:
    // The smallest extent a collider keeps on any axis [m].
    static constexpr float kMinExtent = 0.001f;

    enum class Shape { Box, Sphere, Capsule, Mesh };
    // The unscaled shape in the object's own space; the world applies the object's scale.
    struct Description {
        Shape shape = Shape::Box;
        Vector3 center;               // offset from the object's origin [m]
        Vector3 size = Vector3::one;  // box [m]
        float radius = 0.5f;          // sphere and capsule [m]
        float height = 2;             // capsule, end to end [m]
        int direction = 1;            // capsule axis: 0 x, 1 y, 2 z
        const Mesh* mesh = nullptr;   // mesh
        bool convex = false;          // mesh: use its convex hull
    };
    virtual Description describe() const = 0;

    bool isTrigger() const { return isTrigger_; }
    void setIsTrigger(bool on);

    // The world-space box around the collider at its object's current pose.
    Bounds bounds() const;
    // The enabled rigid body nearest up the hierarchy that moves this collider, or null.
    Rigidbody* attachedRigidbody() const;

    void OnEnable() override;
    void OnDisable() override;
    ~Collider() override;

    ENGINE_REFLECT(Collider, FIELD_AS(isTrigger_, "isTrigger"))

protected:
    Collider() = default;
    Collider(const Collider& o) : Behaviour(o), isTrigger_(o.isTrigger_) {}
    // A shape field changed: rebuild it if the collider is in the world.
    void changed();
    // Replaces a bad value by the nearest valid one, with a warning naming the object.
    void warnFixed(const std::string& what, const std::string& bad, const std::string& used) const;

private:
    friend class PhysicsWorld;
    bool isTrigger_ = false;
    int slot_ = -1;  // the world's record of this collider while it is in the world
};

class BoxCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    Vector3 size() const { return size_; }
    void setSize(Vector3 s);  // [m], each axis > 0
    Description describe() const override;
    void Awake() override;

    ENGINE_REFLECT(BoxCollider, BASE(Collider), FIELD_AS(center_, "center"),
                   FIELD_AS(size_, "size"))

private:
    void validate();
    Vector3 center_;
    Vector3 size_ = Vector3::one;
};

class SphereCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    float radius() const { return radius_; }
    void setRadius(float r);  // [m], > 0
    Description describe() const override;
    void Awake() override;

    ENGINE_REFLECT(SphereCollider, BASE(Collider), FIELD_AS(center_, "center"),
                   FIELD_AS(radius_, "radius"))

private:
    void validate();
    Vector3 center_;
    float radius_ = 0.5f;
};

class CapsuleCollider final : public Collider {
public:
    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    float radius() const { return radius_; }
    void setRadius(float r);  // [m], > 0
    float height() const { return height_; }
    void setHeight(float h);  // [m] end to end, at least twice the radius
    int direction() const { return direction_; }
    void setDirection(int axis);  // 0 x, 1 y, 2 z
    Description describe() const override;
    void Awake() override;

    ENGINE_REFLECT(CapsuleCollider, BASE(Collider), FIELD_AS(center_, "center"),
                   FIELD_AS(radius_, "radius"), FIELD_AS(height_, "height"),
                   FIELD_AS(direction_, "direction"))

private:
    void validate();
    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    int direction_ = 1;
};

// A triangle mesh: its own sharedMesh, else the mesh of the object's renderer (IMeshSource).
// Concave meshes suit static and kinematic geometry; on a moving rigid body, or as a trigger,
// the mesh is used as its convex hull.
class MeshCollider final : public Collider {
public:
    const Mesh* mesh() const;  // the mesh in use, or null
    void setSharedMesh(Mesh* m);
    bool convex() const { return convex_; }
    void setConvex(bool on);
    Description describe() const override;

    ENGINE_REFLECT(MeshCollider, BASE(Collider), FIELD_AS(sharedMesh_, "sharedMesh"),
                   FIELD_AS(convex_, "convex"))

private:
    Ref<Mesh> sharedMesh_;
    bool convex_ = false;
};

// Enables or disables every collider on the object. An unset reference is skipped with the
// usual once-only warning.
void setColliderEnabled(const Ref<GameObject>& object, bool on);
void setColliderEnabled(const Ref<Collider>& collider, bool on);

}  // namespace engine
