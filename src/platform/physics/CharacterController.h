#pragma once
// The player's body: an upright capsule moved only by Move(). It slides along walls, walks up
// slopes up to slopeLimit, climbs steps up to stepOffset, and stops at everything solid that
// is not a trigger (static, kinematic or moving). Rigid bodies bump into it; it fires triggers
// like a rigid body does. The capsule ignores the object's rotation; scale widens (x, z) and
// lengthens (y) it.
#include "platform/physics/Collider.h"

namespace engine {

enum class CollisionFlags { None = 0, Sides = 1, Above = 2, Below = 4 };
constexpr CollisionFlags operator|(CollisionFlags a, CollisionFlags b) {
    return CollisionFlags(int(a) | int(b));
}
constexpr bool any(CollisionFlags f, CollisionFlags which) {
    return (int(f) & int(which)) != 0;
}

class CharacterController final : public Collider {
public:
    // Moves by `motion` [m] in world space right now (the transform follows) and reports what
    // was touched. Moves shorter than minMoveDistance are ignored.
    CollisionFlags Move(Vector3 motion);
    // Moves at `speed` [m/s] horizontally for this frame's time, with gravity pulling down;
    // returns isGrounded().
    bool SimpleMove(Vector3 speed);

    bool isGrounded() const { return any(flags_, CollisionFlags::Below); }
    CollisionFlags collisionFlags() const { return flags_; }
    Vector3 velocity() const { return velocity_; }  // m/s over the last Move

    Vector3 center() const { return center_; }
    void setCenter(Vector3 c);
    float radius() const { return radius_; }
    void setRadius(float r);  // [m], > 0
    float height() const { return height_; }
    void setHeight(float h);  // [m] end to end, at least twice the radius
    float slopeLimit() const { return slopeLimit_; }
    void setSlopeLimit(float degrees);  // 0..180
    float stepOffset() const { return stepOffset_; }
    void setStepOffset(float metres);  // 0..height
    float skinWidth() const { return skinWidth_; }
    void setSkinWidth(float metres);  // > 0: the gap kept to what the capsule touches
    float minMoveDistance() const { return minMoveDistance_; }
    void setMinMoveDistance(float metres);  // >= 0

    Description describe() const override;
    void Awake() override;

    ENGINE_REFLECT(CharacterController, BASE(Collider), FIELD_AS(center_, "center"),
                   FIELD_AS(radius_, "radius"), FIELD_AS(height_, "height"),
                   FIELD_AS(slopeLimit_, "slopeLimit"), FIELD_AS(stepOffset_, "stepOffset"),
                   FIELD_AS(skinWidth_, "skinWidth"), FIELD_AS(minMoveDistance_, "minMoveDistance"))

private:
    struct WorldCapsule {
        Vector3 center;  // world [m]
        float radius;    // scaled [m]
        float half;      // half the length of the segment between the end spheres [m]
    };
    WorldCapsule worldCapsule() const;
    void validate();

    Vector3 center_;
    float radius_ = 0.5f;
    float height_ = 2;
    float slopeLimit_ = 45;
    float stepOffset_ = 0.3f;
    float skinWidth_ = 0.08f;
    float minMoveDistance_ = 0.001f;

    CollisionFlags flags_ = CollisionFlags::None;
    Vector3 velocity_;
    float fallSpeed_ = 0;  // SimpleMove's own vertical speed [m/s]
    bool warnedDisabled_ = false;
};

}  // namespace engine
