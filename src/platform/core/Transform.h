#pragma once
// Position, rotation and scale of an object, local to its parent, and the hierarchy.
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace engine {

enum class Space { World, Self };

class Transform final : public Component {
public:
    ~Transform() override;
    // ---- local pose ----
    const Vector3& localPosition() const { return localPosition_; }
    void setLocalPosition(const Vector3& p);
    const Quaternion& localRotation() const { return localRotation_; }
    void setLocalRotation(const Quaternion& q);
    const Vector3& localScale() const { return localScale_; }
    void setLocalScale(const Vector3& s);
    Vector3 localEulerAngles() const { return localRotation_.eulerAngles(); }
    void setLocalEulerAngles(const Vector3& e) { setLocalRotation(Quaternion::Euler(e)); }

    // ---- world pose ----
    Vector3 position() const;
    void setPosition(const Vector3& p);
    Quaternion rotation() const;
    void setRotation(const Quaternion& q);
    Vector3 eulerAngles() const { return rotation().eulerAngles(); }
    void setEulerAngles(const Vector3& e) { setRotation(Quaternion::Euler(e)); }
    Vector3 lossyScale() const;
    void SetPositionAndRotation(const Vector3& p, const Quaternion& q);

    Vector3 forward() const { return rotation() * Vector3::forward; }
    Vector3 right() const { return rotation() * Vector3::right; }
    Vector3 up() const { return rotation() * Vector3::up; }

    Matrix4x4 localToWorldMatrix() const;
    Matrix4x4 worldToLocalMatrix() const { return localToWorldMatrix().inverse(); }
    Vector3 TransformPoint(const Vector3& p) const;
    Vector3 InverseTransformPoint(const Vector3& p) const;
    Vector3 TransformDirection(const Vector3& d) const { return rotation() * d; }
    Vector3 InverseTransformDirection(const Vector3& d) const {
        return Quaternion::Inverse(rotation()) * d;
    }

    void Translate(const Vector3& delta, Space relativeTo = Space::Self);
    void Rotate(const Vector3& euler, Space relativeTo = Space::Self);
    void Rotate(const Vector3& axis, float degrees, Space relativeTo = Space::Self);
    void LookAt(const Vector3& worldPoint, const Vector3& worldUp = Vector3::up);
    void LookAt(const Transform* target, const Vector3& worldUp = Vector3::up);

    // ---- hierarchy ----
    Transform* parent() const { return parent_; }
    // Keeps the world pose unless told otherwise. Refuses (with an error) to make an object
    // its own ancestor.
    void SetParent(Transform* newParent, bool worldPositionStays = true);
    int childCount() const { return int(children_.size()); }
    Transform* GetChild(int i) const { return children_[size_t(i)]; }
    const std::vector<Transform*>& children() const { return children_; }
    int GetSiblingIndex() const;
    void SetSiblingIndex(int index);
    Transform* root() const;
    bool IsChildOf(const Transform* ancestor) const;  // true for itself too
    // A direct child by name, or a descendant by a path of names "a/b/c".
    Transform* Find(std::string_view nameOrPath) const;
    void DetachChildren();

    // Set whenever the pose of this transform or of an ancestor changes; whoever mirrors
    // poses (physics, rendering) clears it.
    bool hasChanged = true;

    ENGINE_REFLECT(Transform)

private:
    friend class GameObject;
    void markChanged();

    Vector3 localPosition_ = Vector3::zero;
    Quaternion localRotation_ = Quaternion::identity;
    Vector3 localScale_ = Vector3::one;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
};

}  // namespace engine
