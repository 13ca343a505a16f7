/*
 * Stores only the local pose and works out the world pose on each read by walking up the parents,
 * so a read costs more the deeper the object sits. World setters convert into the parent's space
 * and end in the local setters, which refuse values that are not finite and flag the whole subtree
 * as changed. Hierarchy edits keep parent_ and the parent's children_ in step.
 */
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/RuntimeInternal.h"

namespace engine {

Transform::~Transform() {
    // Never leave a parent or a child pointing at freed memory.
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), this), siblings.end());
    }
    // Orphaned children become roots and keep their local values, which from then on read as world
    // values.
    for (Transform* c : children_) c->parent_ = nullptr;
}

void Transform::markChanged() {
    hasChanged = true;
    // Does not stop at a child already flagged: a descendant further down may have had its own
    // flag cleared.
    for (Transform* c : children_) c->markChanged();
}

namespace {
bool finite(const Vector3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(const Quaternion& q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}
// A pose that is not a number would spread through every child, collider and camera.
bool refuse(const Transform& t, const char* what) {
    Log::error(t.gameObject()
                   ? t.gameObject()->path() + ": refused a " + what + " that is not a number"
                   : std::string("refused a ") + what + " that is not a number");
    return false;
}
}  // namespace

void Transform::setLocalPosition(const Vector3& p) {
    // Tested before the write, so a refused value leaves the old pose and the flags as they were.
    if (!finite(p)) {
        refuse(*this, "position");
        return;
    }
    localPosition_ = p;
    markChanged();
}
void Transform::setLocalRotation(const Quaternion& q) {
    if (!finite(q)) {
        refuse(*this, "rotation");
        return;
    }
    // Rotate multiplies onto the stored rotation again and again; normalizing here keeps rounding
    // errors from building up.
    localRotation_ = q.normalized();
    markChanged();
}
void Transform::setLocalScale(const Vector3& s) {
    if (!finite(s)) {
        refuse(*this, "scale");
        return;
    }
    localScale_ = s;
    markChanged();
}

Vector3 Transform::position() const {
    return parent_ ? parent_->TransformPoint(localPosition_) : localPosition_;
}
void Transform::setPosition(const Vector3& p) {
    setLocalPosition(parent_ ? parent_->InverseTransformPoint(p) : p);
}
Quaternion Transform::rotation() const {
    return parent_ ? parent_->rotation() * localRotation_ : localRotation_;
}
void Transform::setRotation(const Quaternion& q) {
    // World rotation is parent * local, so the parent's inverse on the left leaves the local part.
    setLocalRotation(parent_ ? Quaternion::Inverse(parent_->rotation()) * q : q);
}
Vector3 Transform::lossyScale() const {
    // Multiplies axis by axis and ignores rotation. Under a parent scaled (2, 1, 1), a child
    // turned 90 degrees about z still reports 2 on x, though its x axis lies along the parent's
    // unscaled y.
    return parent_ ? Vector3::Scale(parent_->lossyScale(), localScale_) : localScale_;
}
void Transform::SetPositionAndRotation(const Vector3& p, const Quaternion& q) {
    setPosition(p);
    setRotation(q);
}

Matrix4x4 Transform::localToWorldMatrix() const {
    Matrix4x4 local = Matrix4x4::TRS(localPosition_, localRotation_, localScale_);
    return parent_ ? parent_->localToWorldMatrix() * local : local;
}
Vector3 Transform::TransformPoint(const Vector3& p) const {
    return localToWorldMatrix().MultiplyPoint3x4(p);
}
Vector3 Transform::InverseTransformPoint(const Vector3& p) const {
    return worldToLocalMatrix().MultiplyPoint3x4(p);
}

void Transform::Translate(const Vector3& delta, Space relativeTo) {
    // TransformDirection only rotates, so a Self delta keeps its length in world units whatever
    // the scale.
    setPosition(position() + (relativeTo == Space::Self ? TransformDirection(delta) : delta));
}
void Transform::Rotate(const Vector3& euler, Space relativeTo) {
    Quaternion q = Quaternion::Euler(euler);
    // Multiplying on the right turns about the object's own axes, on the left about the world's.
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}
void Transform::Rotate(const Vector3& axis, float degrees, Space relativeTo) {
    Quaternion q = Quaternion::AngleAxis(degrees, axis);
    if (relativeTo == Space::Self)
        setLocalRotation(localRotation_ * q);
    else
        setRotation(q * rotation());
}
void Transform::LookAt(const Vector3& worldPoint, const Vector3& worldUp) {
    Vector3 dir = worldPoint - position();
    // A target at the object's own position gives no direction, so the rotation stays.
    if (dir.sqrMagnitude() > 0) setRotation(Quaternion::LookRotation(dir, worldUp));
}
void Transform::LookAt(const Transform* target, const Vector3& worldUp) {
    if (target) LookAt(target->position(), worldUp);
}

void Transform::SetParent(Transform* newParent, bool worldPositionStays) {
    if (newParent == parent_) return;
    // IsChildOf is true for the object itself, so this also stops it from becoming its own parent.
    if (newParent && newParent->IsChildOf(this)) {
        Log::error("SetParent: '" + name() + "' cannot become a child of its own descendant '" +
                   newParent->name() + "'");
        return;
    }
    // Read while the old parent is still linked; after the switch these would give the pose under
    // the new one.
    Vector3 worldPos = position();
    Quaternion worldRot = rotation();
    Vector3 worldScale = lossyScale();
    if (parent_) {
        auto& siblings = parent_->children_;
        siblings.erase(std::find(siblings.begin(), siblings.end(), this));
    }
    parent_ = newParent;
    if (parent_) parent_->children_.push_back(this);
    if (worldPositionStays) {
        setPosition(worldPos);
        setRotation(worldRot);
        Vector3 ps = parent_ ? parent_->lossyScale() : Vector3::one;
        // A world scale of 6 under a parent scale of 2 gives a local 3. On an axis where the
        // parent's scale is 0 the world value is taken as it is.
        auto div = [](float a, float b) { return b != 0 ? a / b : a; };
        setLocalScale({div(worldScale.x, ps.x), div(worldScale.y, ps.y), div(worldScale.z, ps.z)});
    }
    // Needed when the world pose is not kept: no setter has run then, yet the new parent moves the
    // object.
    markChanged();
    GameObject* go = gameObject();
    if (go && go->registered_) RuntimeInternal::objectActivationChanged(go, go->activeSelf());
}

int Transform::GetSiblingIndex() const {
    if (!parent_) return 0;
    auto& s = parent_->children_;
    return int(std::find(s.begin(), s.end(), this) - s.begin());
}
void Transform::SetSiblingIndex(int index) {
    if (!parent_) return;
    auto& s = parent_->children_;
    s.erase(std::find(s.begin(), s.end(), this));
    // Clamped after the removal, so the size counts only the others: among 3 siblings, index 9
    // becomes 2, the last place.
    index = std::clamp(index, 0, int(s.size()));
    s.insert(s.begin() + index, this);
}

Transform* Transform::root() const {
    const Transform* t = this;
    while (t->parent_) t = t->parent_;
    return const_cast<Transform*>(t);
}
bool Transform::IsChildOf(const Transform* ancestor) const {
    for (const Transform* t = this; t; t = t->parent_)
        if (t == ancestor) return true;
    return false;
}

// Goes down one name per round and takes the first child that matches, without going back: if two
// children are named "a" and only the second has a "b", "a/b" finds nothing. An empty path gives
// nullptr.
Transform* Transform::Find(std::string_view path) const {
    const Transform* at = this;
    while (!path.empty()) {
        auto slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        const Transform* next = nullptr;
        for (Transform* c : at->children_)
            if (c->name() == part) {
                next = c;
                break;
            }
        if (!next) return nullptr;
        at = next;
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
    }
    return at == this ? nullptr : const_cast<Transform*>(at);
}

void Transform::DetachChildren() {
    while (!children_.empty()) children_.back()->SetParent(nullptr, true);
}

}  // namespace engine
