/*
 * Holds the settings of the collider shapes, keeps them valid and reports them to the physics
 * world. A shape's setter stores the value, corrects it where the shape has rules, and then calls
 * changed(), which passes it on only while the collider has a slot in the world. describe() gives
 * the shape in the object's own unscaled units; bounds() takes that description and applies the
 * transform to get a world box. Enabling and disabling add the collider to the world and remove
 * it, and both do nothing when no world exists.
 */
#include "platform/physics/Collider.h"

#include <cmath>
#include <cstdio>

#include "platform/core/Helpers.h"
#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace phys {

std::string text(float v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%g", double(v));
    return buf;
}
std::string text(Vector3 v) {
    return "(" + text(v.x) + ", " + text(v.y) + ", " + text(v.z) + ")";
}
void warnFixed(const Component& c, const std::string& what, const std::string& bad,
               const std::string& used) {
    // Validation may run on a component that has no object yet, so the path is optional.
    std::string where = c.gameObject() ? c.gameObject()->path() : std::string("(no object)");
    Log::warning(where + ": " + c.type().name + " " + what + " " + bad + " is not valid; using " +
                 used);
}

}  // namespace phys

using phys::text;

namespace {

// A length that must be positive: its nearest valid value.
float positive(float v) {
    // NaN fails the comparison and so becomes kMinExtent as well.
    return v > Collider::kMinExtent ? v : Collider::kMinExtent;
}

// Replaces a bad centre without a warning, unlike the sizes.
Vector3 finiteOrZero(Vector3 v) {
    return phys::finite(v) ? v : Vector3::zero;
}

Bounds boxAround(Vector3 center, const Matrix4x4& basis, Vector3 half) {
    // Each world axis spans the absolute projections of the three box axes.
    Vector3 ext;
    // A quarter turn about y swaps x and z: half sizes (1, 2, 3) give extents (3, 2, 1). Without
    // the absolute values, opposite signs would cancel and the box would be too small.
    for (int r = 0; r < 3; ++r)
        ext[r] = std::fabs(basis(r, 0)) * half.x + std::fabs(basis(r, 1)) * half.y +
                 std::fabs(basis(r, 2)) * half.z;
    Bounds b;
    b.center = center;
    b.extents = ext;
    return b;
}

float largest(Vector3 v) {
    return std::max(std::fabs(v.x), std::max(std::fabs(v.y), std::fabs(v.z)));
}

}  // namespace

// ---------------------------------------------------------------- Collider

void Collider::setIsTrigger(bool on) {
    // Setting the same value again does not disturb the world.
    if (isTrigger_ == on) return;
    isTrigger_ = on;
    changed();
}

void Collider::changed() {
    // A negative slot means the world does not hold this collider, so there is nothing to update;
    // the setting is simply stored.
    if (slot_ < 0) return;
    if (PhysicsWorld* w = PhysicsWorld::current()) w->colliderChanged(this);
}

void Collider::warnFixed(const std::string& what, const std::string& bad,
                         const std::string& used) const {
    phys::warnFixed(*this, what, bad, used);
}

void Collider::OnEnable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->addCollider(this);
}

void Collider::OnDisable() {
    if (PhysicsWorld* w = PhysicsWorld::current()) w->removeCollider(this, false);
}

// Covers a collider that is destroyed while still holding a slot. At shutdown the world may
// already be gone, hence the test.
Collider::~Collider() {
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) return;
    if (slot_ >= 0) w->removeCollider(this, true);
}

// Starts at the collider's own object and climbs to the root; the nearest enabled body wins. A
// disabled one is passed over and the search goes on above it.
Rigidbody* Collider::attachedRigidbody() const {
    if (!gameObject()) return nullptr;
    for (Transform* t = transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->isActiveAndEnabled()) return rb;
    return nullptr;
}

Bounds Collider::bounds() const {
    Description d = describe();
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    Vector3 abs{std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
    // A controller ignores rotation when it moves, so its box must too; this has to agree with
    // CharacterController::worldCapsule().
    bool upright = dynamic_cast<const CharacterController*>(this) != nullptr;
    Vector3 center =
        upright ? t->position() + Vector3::Scale(d.center, s) : t->TransformPoint(d.center);
    Matrix4x4 basis = upright ? Matrix4x4::identity : Matrix4x4::Rotate(t->rotation());
    switch (d.shape) {
        case Shape::Box:
            return boxAround(center, basis, Vector3::Scale(d.size, abs) * 0.5f);
        case Shape::Sphere: {
            // A sphere stays round under uneven scale and takes the largest factor: radius 0.5
            // with scale (1, 3, 2) becomes 1.5.
            float r = d.radius * largest(abs);
            Bounds b;
            b.center = center;
            b.extents = {r, r, r};
            return b;
        }
        case Shape::Capsule: {
            // An axis outside 0..2 falls back to y here, which also protects the indexing below.
            int axis = d.direction < 0 || d.direction > 2 ? 1 : d.direction;
            Vector3 across = abs;
            // With the length axis zeroed, only the two scales across the capsule can widen the
            // radius.
            across[axis] = 0;
            float r = d.radius * largest(across);
            // Half the segment between the end spheres. When the scaled radius uses up the height
            // it becomes 0 and the capsule is a sphere: height 2 and radius 0.5 under scale (2, 1,
            // 1) give 1 - 1.
            float half = std::max(d.height * abs[axis] * 0.5f - r, 0.f);
            // A rotated capsule: its segment's box grown by the radius on every axis.
            Vector3 seg;
            seg[axis] = half;
            Bounds b = boxAround(center, basis, seg);
            b.extents += Vector3{r, r, r};
            return b;
        }
        case Shape::Mesh: {
            Bounds b;
            b.center = t->position();
            // Without a mesh or vertices, the box just marks the object's position.
            if (!d.mesh || d.mesh->vertices.empty()) return b;
            Bounds local = d.mesh->bounds();
            Matrix4x4 m = t->localToWorldMatrix();
            // Set before growing the box: the mesh's centre lies inside the result, so no
            // unrelated point gets included.
            b.center = m.MultiplyPoint3x4(local.center);
            for (int corner = 0; corner < 8; ++corner) {
                Vector3 e = local.extents;
                // Each bit of corner picks the sign on one axis, so 5 (binary 101) is +x, -y, +z.
                // All eight are transformed because rotation can make any of them the outermost.
                // The result encloses the mesh but may be larger than it.
                Vector3 p = local.center + Vector3{corner & 1 ? e.x : -e.x, corner & 2 ? e.y : -e.y,
                                                   corner & 4 ? e.z : -e.z};
                b.Encapsulate(m.MultiplyPoint3x4(p));
            }
            return b;
        }
    }
    return {};
}

// ---------------------------------------------------------------- BoxCollider

void BoxCollider::Awake() {
    validate();
}
void BoxCollider::validate() {
    // Each side is corrected on its own, so a size of (2, 0, 1) changes only in y.
    Vector3 fixed{positive(size_.x), positive(size_.y), positive(size_.z)};
    if (!(fixed == size_)) {
        warnFixed("size", text(size_), text(fixed));
        size_ = fixed;
    }
    center_ = finiteOrZero(center_);
}
void BoxCollider::setCenter(Vector3 c) {
    center_ = c;
    validate();
    changed();
}
void BoxCollider::setSize(Vector3 s) {
    size_ = s;
    validate();
    changed();
}
Collider::Description BoxCollider::describe() const {
    Description d;
    d.shape = Shape::Box;
    d.center = center_;
    d.size = size_;
    return d;
}

// ---------------------------------------------------------------- SphereCollider

void SphereCollider::Awake() {
    validate();
}
void SphereCollider::validate() {
    // Written as a negated test so that NaN is caught as well as values that are too small.
    if (!(radius_ >= kMinExtent)) {
        warnFixed("radius", text(radius_), text(positive(radius_)));
        radius_ = positive(radius_);
    }
    center_ = finiteOrZero(center_);
}
void SphereCollider::setCenter(Vector3 c) {
    center_ = c;
    validate();
    changed();
}
void SphereCollider::setRadius(float r) {
    radius_ = r;
    validate();
    changed();
}
Collider::Description SphereCollider::describe() const {
    Description d;
    d.shape = Shape::Sphere;
    d.center = center_;
    d.radius = radius_;
    return d;
}

// ---------------------------------------------------------------- CapsuleCollider

void CapsuleCollider::Awake() {
    validate();
}
void CapsuleCollider::validate() {
    if (!(radius_ >= kMinExtent)) {
        warnFixed("radius", text(radius_), text(positive(radius_)));
        radius_ = positive(radius_);
    }
    // Must follow the radius check, since the limit is the corrected diameter: radius 0.5 with
    // height 0.6 gives height 1. Raising the radius can therefore lengthen the capsule too.
    if (!(height_ >= 2 * radius_)) {
        warnFixed("height", text(height_) + " (shorter than its diameter)", text(2 * radius_));
        height_ = 2 * radius_;
    }
    if (direction_ < 0 || direction_ > 2) {
        // Takes the nearest valid axis: -1 becomes 0 (x) and 5 becomes 2 (z).
        int fixed = direction_ < 0 ? 0 : 2;
        warnFixed("direction", std::to_string(direction_), std::to_string(fixed));
        direction_ = fixed;
    }
    center_ = finiteOrZero(center_);
}
void CapsuleCollider::setCenter(Vector3 c) {
    center_ = c;
    validate();
    changed();
}
void CapsuleCollider::setRadius(float r) {
    radius_ = r;
    validate();
    changed();
}
void CapsuleCollider::setHeight(float h) {
    height_ = h;
    validate();
    changed();
}
void CapsuleCollider::setDirection(int axis) {
    direction_ = axis;
    validate();
    changed();
}
Collider::Description CapsuleCollider::describe() const {
    Description d;
    d.shape = Shape::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    d.direction = direction_;
    return d;
}

// ---------------------------------------------------------------- MeshCollider

const Mesh* MeshCollider::mesh() const {
    // A mesh set on the collider wins. Otherwise the first component on the object that is a mesh
    // source decides, even if it has no mesh itself. The result may be null, which bounds() allows
    // for.
    if (Mesh* m = sharedMesh_.get()) return m;
    if (!gameObject()) return nullptr;
    for (auto& c : gameObject()->components())
        if (auto* source = dynamic_cast<IMeshSource*>(c.get())) return source->sharedMeshOf();
    return nullptr;
}
void MeshCollider::setSharedMesh(Mesh* m) {
    sharedMesh_ = m;
    changed();
}
void MeshCollider::setConvex(bool on) {
    convex_ = on;
    changed();
}
Collider::Description MeshCollider::describe() const {
    Description d;
    d.shape = Shape::Mesh;
    // Looked up anew on each call, so a description carries the mesh the source has at that
    // moment.
    d.mesh = mesh();
    d.convex = convex_;
    return d;
}

// ---------------------------------------------------------------- helpers

void setColliderEnabled(const Ref<GameObject>& object, bool on) {
    // Switches every collider that GetComponents finds on the object; a reference that need()
    // cannot resolve is skipped.
    GameObject* go = need(object);
    if (!go) return;
    for (Collider* c : go->GetComponents<Collider>()) c->setEnabled(on);
}

void setColliderEnabled(const Ref<Collider>& collider, bool on) {
    if (Collider* c = need(collider)) c->setEnabled(on);
}

}  // namespace engine
