// Collide-and-slide for the player's capsule. The capsule is swept grown by skinWidth, so it
// keeps that gap to everything it touches; horizontal and vertical motion are moved apart so
// that walls do not lift the player and steps can be climbed in between.
#include "platform/physics/CharacterController.h"

#include <cmath>

#include "platform/core/Log.h"
#include "platform/physics/PhysicsWorld.h"

namespace engine {

namespace {

constexpr float kGap = 0.001f;         // metres left between the swept capsule and a surface
constexpr float kGroundProbe = 0.01f;  // metres below the capsule that still count as ground
// After the last slide any motion still left is dropped, which bounds the sweeps of one move.
constexpr int kSlides = 4;             // surfaces one move may slide along

CollisionFlags& operator|=(CollisionFlags& a, CollisionFlags b) {
    return a = a | b;
}

float horizontalLength(Vector3 v) {
    return std::sqrt(v.x * v.x + v.z * v.z);
}

// One Move: the world, the capsule and the controller's limits.
struct Mover {
    PhysicsWorld& world;
    const CharacterController& self;
    float radius;  // the actual capsule
    float half;
    // Added to radius in every cast, so positions stay those of the actual capsule while its
    // sweeps stop a skin's width early.
    float skin;
    // Smallest normal.y that still counts as walkable; a flat floor has 1, an upright wall 0.
    float cosSlope;
    float stepOffset;

    // c is the capsule's centre, and hit.fraction comes back as a share of delta.
    bool cast(Vector3 c, Vector3 delta, phys::Hit& hit) const {
        Vector3 up = Vector3::up * half;
        return world.sweep(c - up, c + up, radius + skin, delta, ~0u, false, &self, true, hit);
    }
    // Leaves the skin out, so riser heights are measured from the bottom of the actual capsule.
    float foot(Vector3 c) const { return c.y - half - radius; }

    // Moves as far as the way allows, sliding along what it meets. Horizontal moves treat
    // steep surfaces as upright walls (no climbing) and note a riser low enough to step on.
    Vector3 slide(Vector3 c, Vector3 move, bool horizontal, CollisionFlags& flags,
                  bool* riser) const {
        Vector3 remaining = move;
        for (int i = 0; i < kSlides; ++i) {
            float len = remaining.magnitude();
            if (len < 1e-6f) break;
            phys::Hit h;
            if (!cast(c, remaining, h)) {
                c += remaining;
                break;
            }
            Vector3 dir = remaining / len;
            // With len 0.5 and a hit at fraction 0.4 the capsule travels 0.199. The clamp stops a
            // contact nearer than kGap from moving it backwards.
            float travel = std::max(0.f, h.fraction * len - kGap);
            c += dir * travel;
            Vector3 n = h.normal, plane = n;
            if (!horizontal) {
                flags |= n.y > 0.01f ? CollisionFlags::Below : CollisionFlags::Above;
            } else if (n.y >= cosSlope) {
                // plane stays the true surface normal here, so the rest of a horizontal move is
                // tilted and climbs the slope.
                flags |= CollisionFlags::Below;
            } else if (n.y < -0.01f) {
                flags |= CollisionFlags::Above;
            } else {
                flags |= CollisionFlags::Sides;
                // With the foot at 1.0 and stepOffset 0.3, a contact at 1.25 is a riser and one at
                // 1.5 is not. The flag is only ever raised, so the caller must clear it first.
                if (riser && h.point.y - foot(c) <= stepOffset + 1e-3f) *riser = true;
                // Dropping y keeps the slide level: at a 45 degree limit the normal (-0.8, 0.6, 0)
                // acts as the wall (-1, 0, 0), so walking along +x stops instead of climbing.
                Vector3 flat{n.x, 0, n.z};
                if (flat.sqrMagnitude() > 1e-8f) plane = flat.normalized();
            }
            Vector3 left = dir * (len - travel);
            // Takes out the part of the motion that points into the surface. A fall onto a level
            // floor leaves nothing, while one onto a slanted surface goes on down along it.
            left -= plane * Vector3::Dot(left, plane);
            // Compared with the whole requested move, not the last leg, so two walls meeting in a
            // corner cannot send the capsule back and forth.
            if (Vector3::Dot(left, move) <= 0) break;  // never turn back
            remaining = left;
        }
        return c;
    }

    // Up by at most stepOffset, across, and back down onto walkable ground; false when the
    // step does not get further than `reached`.
    bool stepOver(Vector3 c, Vector3 horizontal, Vector3 reached, Vector3& out,
                  CollisionFlags& flags) const {
        phys::Hit h;
        float rise = stepOffset;
        // A low ceiling shortens the rise; the sweep across then starts from the height really
        // reached.
        if (cast(c, Vector3::up * stepOffset, h))
            rise = std::max(0.f, h.fraction * stepOffset - kGap);
        if (rise <= kGap) return false;
        CollisionFlags stepFlags = CollisionFlags::None;
        // No riser is passed, so one Move climbs at most one step.
        Vector3 across = slide(c + Vector3::up * rise, horizontal, true, stepFlags, nullptr);
        // Reaches just below the starting height (0.3 up gives 0.31 down). With nothing in that
        // range the step fails and Move keeps the plain slide.
        float drop = rise + kGroundProbe;
        if (!cast(across, Vector3::down * drop, h)) return false;
        if (h.normal.y < cosSlope && !walkableBeyond(h.point, horizontal)) return false;
        Vector3 landed = across + Vector3::down * std::max(0.f, h.fraction * drop - kGap);
        // Only a real horizontal gain counts, otherwise a step against a tall wall would replace
        // an equally good slide. out and flags are written only past this point.
        if (horizontalLength(landed - c) <= horizontalLength(reached - c) + 1e-4f) return false;
        out = landed;
        flags = stepFlags | CollisionFlags::Below;
        return true;
    }

    // Landing on a step's edge gives a slanted contact normal; what counts is the surface just
    // past the edge, which a short ray down finds.
    bool walkableBeyond(Vector3 point, Vector3 horizontal) const {
        // The ray starts 2 cm past the contact and stepOffset above it, and is twice stepOffset
        // long, so it looks equally far above and below the edge.
        Vector3 ahead = point + horizontal.normalized() * 0.02f + Vector3::up * stepOffset;
        phys::Hit h;
        // The height test rejects a surface more than 1 cm below the contact, so ground at the
        // bottom of a drop does not make the edge walkable.
        return world.raycast(ahead, Vector3::down, 2 * stepOffset, ~0u, false, h) &&
               h.normal.y >= cosSlope && h.point.y >= point.y - 0.01f;
    }

    // Tests with only half the skin: with skinWidth 0.08 a surface must come within 0.04 of the
    // capsule before it pushes. The full gap left by a sweep therefore causes no push.
    Vector3 recover(Vector3 c) const {
        Vector3 up = Vector3::up * half, push;
        if (world.depenetrate(c - up, c + up, radius + skin * 0.5f, &self, push)) c += push;
        return c;
    }
};

}  // namespace

// The centre offset is scaled but not rotated. Height is raised to the diameter so half cannot go
// negative: radius 0.5 and height 2 under scale (2, 1, 1) give r 1, h 2 and half 0, a sphere.
CharacterController::WorldCapsule CharacterController::worldCapsule() const {
    Transform* t = transform();
    Vector3 s = t->lossyScale();
    float r = radius_ * std::max(std::fabs(s.x), std::fabs(s.z));
    float h = std::max(height_ * std::fabs(s.y), 2 * r);
    return {t->position() + Vector3::Scale(center_, s), r, h * 0.5f - r};
}

// Frees the capsule from overlaps, slides horizontally, tries a step, moves vertically, probes for
// ground and frees it again. Only then are the transform, flags and velocity written, so the early
// exits leave the position as it was.
CollisionFlags CharacterController::Move(Vector3 motion) {
    if (!phys::finite(motion)) {
        Log::error(gameObject()->path() +
                   ": CharacterController.Move refused a motion that is not a finite number");
        return flags_;
    }
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w || !isActiveAndEnabled()) {
        // Warns once per controller, since callers tend to move every frame. flags_ is not
        // touched, so isGrounded() still answers from the last completed Move.
        if (!warnedDisabled_)
            Log::warning(gameObject()->path() +
                         ": CharacterController.Move on a disabled controller does nothing");
        warnedDisabled_ = true;
        return CollisionFlags::None;
    }
    // Keeps the old flags, so a controller standing still remains grounded.
    if (motion.magnitude() < minMoveDistance_) {
        velocity_ = Vector3::zero;
        return flags_;
    }
    w->flush();
    WorldCapsule cap = worldCapsule();
    // The small allowance on the cosine lets a slope of exactly slopeLimit pass despite rounding:
    // 45 degrees gives about 0.7070 instead of 0.7071.
    Mover m{*w,         *this,      cap.radius,
            cap.half,   skinWidth_, std::cos(slopeLimit_ * Mathf::Deg2Rad) - 1e-4f,
            stepOffset_};

    Vector3 start = cap.center;
    Vector3 c = m.recover(start);
    CollisionFlags flags = CollisionFlags::None;
    Vector3 horizontal{motion.x, 0, motion.z};
    bool riser = false;
    Vector3 plain = m.slide(c, horizontal, true, flags, &riser);
    Vector3 stepped;
    CollisionFlags stepFlags;
    // The plain slide has to run first, as it finds the riser and sets the distance to beat.
    // Upward motion skips the step, so a jump is not snapped onto a ledge.
    if (riser && stepOffset_ > 0 && motion.y <= 1e-4f &&
        m.stepOver(c, horizontal, plain, stepped, stepFlags)) {
        c = stepped;
        flags = stepFlags;
    } else {
        c = plain;
    }
    if (motion.y != 0) c = m.slide(c, Vector3::up * motion.y, false, flags, nullptr);
    phys::Hit ground;
    // A level move never sweeps downwards, so this finds the floor for it. The probe is longer
    // than kGap and so reaches a surface the capsule stopped above. It changes only the flags, not
    // the position.
    if (motion.y <= 0 && !any(flags, CollisionFlags::Below) &&
        m.cast(c, Vector3::down * kGroundProbe, ground) && ground.normal.y > 0.01f)
        flags |= CollisionFlags::Below;
    c = m.recover(c);

    // Applies the displacement rather than the centre, which preserves the offset given by
    // center_.
    transform()->setPosition(transform()->position() + (c - start));
    flags_ = flags;
    // Measures what was really covered, pushes out of overlaps included, so running into a wall
    // gives about zero.
    velocity_ = Time::deltaTime > 0 ? (c - start) / Time::deltaTime : Vector3::zero;
    w->controllerMoved(this);
    return flags_;
}

// Uses the grounded state of the previous Move. Fall speed restarts on the ground but still gains
// one frame of gravity, which presses the capsule down and renews the contact: at -9.81 and 0.02 s
// that is -0.196 m/s, or about 4 mm. speed.y is ignored.
bool CharacterController::SimpleMove(Vector3 speed) {
    float dt = Time::deltaTime;
    if (isGrounded()) fallSpeed_ = 0;
    fallSpeed_ += Physics::gravity().y * dt;
    Move({speed.x * dt, fallSpeed_ * dt, speed.z * dt});
    // Drops the landing speed at once, so it cannot carry over into a later fall.
    if (isGrounded()) fallSpeed_ = 0;
    return isGrounded();
}

// ---------------------------------------------------------------- settings

void CharacterController::Awake() {
    validate();
}

// The order matters: height is checked against the corrected radius, and stepOffset against the
// corrected height. Radius 1.5 with height 2 raises the height to 3. The tests are negated so that
// NaN fails them and is replaced too.
void CharacterController::validate() {
    auto fix = [&](const char* what, float& v, float used) {
        warnFixed(what, phys::text(v), phys::text(used));
        v = used;
    };
    if (!(radius_ >= kMinExtent)) fix("radius", radius_, kMinExtent);
    if (!(height_ >= 2 * radius_)) fix("height", height_, 2 * radius_);
    if (!(slopeLimit_ >= 0 && slopeLimit_ <= 180))
        fix("slopeLimit", slopeLimit_, slopeLimit_ > 180 ? 180.f : 0.f);
    if (!(stepOffset_ >= 0 && stepOffset_ <= height_))
        fix("stepOffset", stepOffset_, stepOffset_ > height_ ? height_ : 0.f);
    if (!(skinWidth_ > 0)) fix("skinWidth", skinWidth_, 0.0001f);
    if (!(minMoveDistance_ >= 0)) fix("minMoveDistance", minMoveDistance_, 0.f);
    if (isTrigger()) {
        warnFixed("isTrigger", "true", "false (a controller is always solid)");
        setIsTrigger(false);
    }
    if (!phys::finite(center_)) center_ = Vector3::zero;
}

void CharacterController::setCenter(Vector3 c) {
    center_ = c;
    validate();
    changed();
}
void CharacterController::setRadius(float r) {
    radius_ = r;
    validate();
    changed();
}
void CharacterController::setHeight(float h) {
    height_ = h;
    validate();
    changed();
}
// No changed() here or in the three setters below: these values are not part of describe(), and
// Move reads them afresh.
void CharacterController::setSlopeLimit(float degrees) {
    slopeLimit_ = degrees;
    validate();
}
void CharacterController::setStepOffset(float metres) {
    stepOffset_ = metres;
    validate();
}
void CharacterController::setSkinWidth(float metres) {
    skinWidth_ = metres;
    validate();
}
void CharacterController::setMinMoveDistance(float metres) {
    minMoveDistance_ = metres;
    validate();
}

Collider::Description CharacterController::describe() const {
    Description d;
    d.shape = Shape::Capsule;
    d.center = center_;
    d.radius = radius_;
    d.height = height_;
    // Axis 1 is y, the capsule's length.
    d.direction = 1;
    return d;
}

}  // namespace engine
