// Queries against the world. Candidates come from Bullet's broadphase tree; rays are tested
// against boxes, spheres and capsules exactly here (a ray that starts inside one does not hit
// it), against meshes with Bullet's triangle ray test (front faces only), and sweeps and
// overlaps use Bullet's narrow phase. Scratch storage lives in the world, so queries do not
// allocate once it has grown.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cmath>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCollisionObjectWrapper.h>
#include <BulletCollision/NarrowPhaseCollision/btGjkEpa2.h>
#include <BulletCollision/NarrowPhaseCollision/btRaycastCallback.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"

namespace engine {

using namespace phys;

namespace {

// The user pointer can be null, so callers check the result before using it.
Body* bodyOf(const btCollisionObject* o) {
    return static_cast<Body*>(o->getUserPointer());
}

// ---- exact ray tests in a shape's own frame; d runs from the ray start to its end, t in 0..1

bool rayBox(const btVector3& o, const btVector3& d, const btVector3& half, btScalar& t,
            btVector3& n) {
    // Slab test: each axis gives the stretch of t in which the ray is between two faces, and the
    // ray is in the box where all three overlap. With half = (1, 1, 1), o = (-3, 0, 0) and d = (4,
    // 0, 0), the x axis gives 0.5..1, so t = 0.5 with normal (-1, 0, 0).
    btScalar tmin = -BT_LARGE_FLOAT, tmax = BT_LARGE_FLOAT;
    int axis = -1;
    btScalar sign = 0;
    for (int i = 0; i < 3; ++i) {
        // A ray parallel to this pair of faces never crosses them. It either misses outright or is
        // between them all along and puts no limit on t; dividing by d[i] would blow up here.
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < -half[i] || o[i] > half[i]) return false;
            continue;
        }
        btScalar inv = 1 / d[i];
        btScalar t1 = (-half[i] - o[i]) * inv, t2 = (half[i] - o[i]) * inv;
        btScalar s = -1;  // entering through the -half face
        if (t1 > t2) {
            std::swap(t1, t2);
            s = 1;
        }
        // The latest entry among the axes is where the ray really gets into the box, so that axis
        // gives the normal. On a tie, as at an edge, the earlier axis keeps it.
        if (t1 > tmin) {
            tmin = t1;
            axis = i;
            sign = s;
        }
        tmax = std::min(tmax, t2);
        if (tmin > tmax) return false;
    }
    if (axis < 0 || tmin < 0 || tmin > 1) return false;  // inside, behind or beyond
    t = tmin;
    n.setZero();
    n[axis] = sign;
    return true;
}

bool raySphere(const btVector3& o, const btVector3& d, const btVector3& c, btScalar r,
               btScalar& t) {
    // Solves |m + t*d|^2 = r^2 with the halved b, hence no factors 2 and 4. For o = (-3, 0, 0), d
    // = (4, 0, 0), c = 0 and r = 1: cc = 8, a = 16, b = -12, disc = 16 and t = (12 - 4) / 16 =
    // 0.5.
    btVector3 m = o - c;
    btScalar cc = m.length2() - r * r;
    if (cc < 0) return false;  // starts inside
    btScalar a = d.length2(), b = m.dot(d);
    if (b > 0) return false;  // points away
    btScalar disc = b * b - a * cc;
    if (disc < 0) return false;
    // The smaller root is the entry point; the larger one would be the far side.
    t = (-b - std::sqrt(disc)) / a;
    return t >= 0 && t <= 1;
}

// A capsule along `axis` from -h to +h with radius r.
bool rayCapsule(const btVector3& o, const btVector3& d, int axis, btScalar h, btScalar r,
                btScalar& t, btVector3& n) {
    // The capsule is tested as a side plus two end spheres, and the smallest t wins. The normal is
    // built unnormalised in n and scaled once at the end.
    btVector3 p(0, 0, 0), q(0, 0, 0);
    p[axis] = -h;
    q[axis] = h;
    // Starting inside: the distance from o to the segment is below r.
    btScalar along = std::clamp(o[axis], -h, h);
    btVector3 nearest(0, 0, 0);
    nearest[axis] = along;
    if ((o - nearest).length2() < r * r) return false;
    btScalar best = BT_LARGE_FLOAT;
    // The side: the infinite cylinder, within the segment.
    int u = (axis + 1) % 3, v = (axis + 2) % 3;
    btScalar a = d[u] * d[u] + d[v] * d[v];
    // A ray along the axis cannot cross the side, and a near 0 would spoil the division, so only
    // the end spheres are tried.
    if (a > btScalar(1e-12)) {
        btScalar b = o[u] * d[u] + o[v] * d[v];
        btScalar c = o[u] * o[u] + o[v] * o[v] - r * r;
        btScalar disc = b * b - a * c;
        if (disc >= 0) {
            btScalar tc = (-b - std::sqrt(disc)) / a;
            // With h = 1, r = 0.5, the axis along y, o = (-2, 0, 0) and d = (4, 0, 0), tc is
            // 0.375: the ray meets the side at x = -0.5 and y = 0. A crossing beyond -h..h lies on
            // the endless cylinder but not on the capsule, so it is dropped.
            btScalar y = o[axis] + tc * d[axis];
            if (tc >= 0 && tc <= 1 && y >= -h && y <= h) {
                best = tc;
                n = o + d * tc;
                // Dropping the part along the axis leaves the vector straight out from the side.
                n[axis] = 0;
            }
        }
    }
    for (const btVector3& end : {p, q}) {
        btScalar ts;
        if (raySphere(o, d, end, r, ts) && ts < best) {
            best = ts;
            n = o + d * ts - end;
        }
    }
    // best is still BT_LARGE_FLOAT when neither the side nor an end was hit.
    if (best > 1) return false;
    t = best;
    n.normalize();
    return true;
}

// Keeps the nearest triangle. best starts at 1, so a triangle met exactly at the ray's end does
// not count, and rayShape reads best < 1 as a hit.
struct MeshRay final : btTriangleRaycastCallback {
    btScalar best = 1;
    btVector3 normal;
    MeshRay(const btVector3& from, const btVector3& to)
        : btTriangleRaycastCallback(from, to, kF_FilterBackfaces) {}
    btScalar reportHit(const btVector3& n, btScalar fraction, int, int) override {
        if (fraction < best) {
            best = fraction;
            normal = n;
        }
        // Bullet takes the returned value as the new limit, so triangles farther away are skipped
        // from here on.
        return fraction;
    }
};

// Any other convex shape (hulls): Bullet's own ray test, in world space.
struct ConvexRay final : btCollisionWorld::RayResultCallback {
    btVector3 normal;
    btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorld) override {
        // Setting the collision object is what makes hasHit() true, and lowering the fraction
        // makes Bullet pass over farther hits.
        m_closestHitFraction = r.m_hitFraction;
        m_collisionObject = r.m_collisionObject;
        normal = normalInWorld
                     ? r.m_hitNormalLocal
                     : m_collisionObject->getWorldTransform().getBasis() * r.m_hitNormalLocal;
        return r.m_hitFraction;
    }
};

// One shape against a ray in world space; the fraction is along from..to.
bool rayShape(const btCollisionShape* shape, const btTransform& tr, const btCollisionObject* obj,
              const btVector3& from, const btVector3& to, btScalar& t, btVector3& worldNormal) {
    // Both ends are moved into the shape's frame. A rigid transform keeps proportions along a
    // line, so a fraction found there holds unchanged for the world ray.
    btVector3 lo = tr.invXform(from), ld = tr.invXform(to) - lo;
    btVector3 n(0, 0, 0);
    bool hit = false;
    switch (shape->getShapeType()) {
        case BOX_SHAPE_PROXYTYPE:
            // Bullet keeps a box's core and margin apart; the extents with margin are the full
            // size.
            hit = rayBox(lo, ld, static_cast<const btBoxShape*>(shape)->getHalfExtentsWithMargin(),
                         t, n);
            break;
        case SPHERE_SHAPE_PROXYTYPE: {
            btScalar r = static_cast<const btSphereShape*>(shape)->getRadius();
            hit = raySphere(lo, ld, btVector3(0, 0, 0), r, t);
            if (hit) n = (lo + ld * t).normalized();
            break;
        }
        case CAPSULE_SHAPE_PROXYTYPE: {
            auto* c = static_cast<const btCapsuleShape*>(shape);
            // getHalfHeight() is half the segment between the cap centres, without the caps, which
            // is what rayCapsule expects as h.
            hit = rayCapsule(lo, ld, c->getUpAxis(), c->getHalfHeight(), c->getRadius(), t, n);
            break;
        }
        case TRIANGLE_MESH_SHAPE_PROXYTYPE: {
            MeshRay cb(lo, lo + ld);
            // performRaycast does not change the mesh; Bullet just did not mark it const.
            const_cast<btBvhTriangleMeshShape*>(static_cast<const btBvhTriangleMeshShape*>(shape))
                ->performRaycast(&cb, lo, lo + ld);
            hit = cb.best < 1;
            if (hit) {
                t = cb.best;
                n = cb.normal.normalized();
            }
            break;
        }
        case EMPTY_SHAPE_PROXYTYPE:
            return false;
        default: {
            ConvexRay cb;
            btTransform a(btQuaternion::getIdentity(), from), b(btQuaternion::getIdentity(), to);
            // The shape and its transform are passed separately from the object, so one child of a
            // compound is tested alone and not the whole body.
            btCollisionWorld::rayTestSingle(a, b, const_cast<btCollisionObject*>(obj), shape, tr,
                                            cb);
            if (!cb.hasHit()) return false;
            t = cb.m_closestHitFraction;
            // This normal is already in world space, so the case returns here and skips the
            // rotation below the switch.
            worldNormal = cb.normal.normalized();
            return true;
        }
    }
    // Normals are directions: only the rotation applies, not the translation.
    if (hit) worldNormal = tr.getBasis() * n;
    return hit;
}

}  // namespace

// Visits the colliders of a body that a query with this mask and trigger choice may see.
struct WorldAccess {
    // Calls f(slot, shape, world transform) for each part that passes the filters. The slot
    // indexes colliders_. self may be null; when given, it leaves out that collider and those it
    // ignores.
    template <class F>
    static void forEachPart(PhysicsWorld& w, const btCollisionObject* obj, uint32_t mask,
                            bool hitTriggers, const Collider* self, F&& f) {
        Body* body = bodyOf(obj);
        if (!body) return;
        const btTransform& tr = obj->getWorldTransform();
        // A rigid body whose colliders are all triggers carries none: its shape is empty.
        int n = body->compound ? body->compound->getNumChildShapes()
                               : int(std::min<size_t>(1, body->colliders.size()));
        for (int i = 0; i < n; ++i) {
            // Child i of the compound belongs to entry i of body->colliders. Code that adds or
            // removes either must keep the two lists in step, or hits get credited to the wrong
            // collider.
            int slot = body->colliders[size_t(i)];
            const ColliderRec& rec = w.colliders_[size_t(slot)];
            // A record can be without a collider, so this check must come before rec.go is used.
            if (!rec.collider || rec.collider == self) continue;
            if (rec.trigger && !hitTriggers) continue;
            // Bit n of the mask stands for layer n: a mask of 0x20 lets through layer 5 and no
            // other.
            if (!((mask >> uint32_t(rec.go->layer())) & 1u)) continue;
            if (self && w.ignored(rec.collider, self)) continue;
            if (body->compound)
                f(slot, body->compound->getChildShape(i),
                  tr * body->compound->getChildTransform(i));
            else
                f(slot, obj->getCollisionShape(), tr);
        }
    }
    // Lets SweepGather, which is local to this file, read the collider records.
    static const std::vector<ColliderRec>& records(const PhysicsWorld& w) { return w.colliders_; }
};

namespace {

// Bullet calls process() for objects whose bounding box the ray may cross; the exact test happens
// there. raycast passes no vector and reads best, while raycastAll passes one and gets all the
// hits.
struct RayGather final : btBroadphaseRayCallback {
    PhysicsWorld& world;
    btVector3 from, to;
    uint32_t mask;
    bool hitTriggers;
    bool all;  // every hit into `hits`, else the nearest into `best`
    std::vector<Hit>* hits;
    Hit best;

    RayGather(PhysicsWorld& w, const btVector3& f, const btVector3& t, uint32_t m, bool trig,
              std::vector<Hit>* out)
        : world(w), from(f), to(t), mask(m), hitTriggers(trig), all(out != nullptr), hits(out) {
        // The broadphase does not work these out for itself: its tree walk reads the inverse
        // direction, the signs and the length from the callback, so they must be set before
        // rayTest. dir has length 1, so m_lambda_max is the ray's length.
        btVector3 dir = (to - from).normalized();
        for (int i = 0; i < 3; ++i) {
            // Stands in for the infinite inverse on an axis along which the ray does not move.
            m_rayDirectionInverse[i] = dir[i] == 0 ? BT_LARGE_FLOAT : 1 / dir[i];
            m_signs[i] = m_rayDirectionInverse[i] < 0;
        }
        m_lambda_max = dir.dot(to - from);
        // Real fractions lie in 0..1, so the first hit replaces this. Whether there was a hit at
        // all is read from best.slot.
        best.fraction = 2;
    }

    bool process(const btBroadphaseProxy* proxy) override {
        auto* obj = static_cast<const btCollisionObject*>(proxy->m_clientObject);
        WorldAccess::forEachPart(
            world, obj, mask, hitTriggers, nullptr,
            [&](int slot, const btCollisionShape* shape, const btTransform& tr) {
                btScalar t;
                btVector3 n;
                if (!rayShape(shape, tr, obj, from, to, t, n)) return;
                // Distance and point are left blank here; raycast and raycastAll work them out
                // from the fraction.
                Hit h{float(t), 0, {}, toVec(n), slot};
                if (all)
                    hits->push_back(h);
                else if (h.fraction < best.fraction)
                    best = h;
            });
        return true;
    }
};

// The part of a ray inside the world's bounding box: false when it misses the box.
bool clipToWorld(const btDbvtBroadphase& bp, const btVector3& o, const btVector3& d,
                 btScalar& length) {
    // The same slab method as rayBox, but d has length 1, so t0 and t1 are distances. If the box
    // spans x from -10 to 10, a ray from x = -30 along +x enters at 20 and leaves at 40, and an
    // endless length becomes 40.01.
    btVector3 lo, hi;
    bp.getBroadphaseAabb(lo, hi);
    // Starting at 0 makes a box that lies wholly behind the ray count as missed.
    btScalar t0 = 0, t1 = length;
    for (int i = 0; i < 3; ++i) {
        if (std::fabs(d[i]) < btScalar(1e-12)) {
            if (o[i] < lo[i] || o[i] > hi[i]) return false;
            continue;
        }
        btScalar a = (lo[i] - o[i]) / d[i], b = (hi[i] - o[i]) / d[i];
        if (a > b) std::swap(a, b);
        t0 = std::max(t0, a);
        t1 = std::min(t1, b);
        if (t0 > t1) return false;
    }
    // The shorter ray matters for precision: hit distances are a fraction times this length, and a
    // float fraction of 1e18 could not tell nearby surfaces apart. The extra 0.01 keeps a surface
    // on the box's edge within reach, and the result never exceeds the length asked for.
    length = std::min(length, t1 + btScalar(0.01));
    return true;
}

// Returns true after logging when either vector holds a NaN or an infinity. Callers then report no
// hit, so such values do not get into Bullet.
bool badInput(const char* what, Vector3 a, Vector3 b) {
    if (finite(a) && finite(b)) return false;
    Log::error(std::string("Physics.") + what + ": a position or direction is not finite; no hit");
    return true;
}

}  // namespace

// The direction may have any length; it is normalised here. hit is written only when the result is
// true.
bool PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                           bool hitTriggers, Hit& hit) {
    if (badInput("Raycast", origin, direction)) return false;
    // Must come before clipToWorld and rayTest, which both read the broadphase.
    flush();
    float len = direction.magnitude();
    // Written as a negation so that a NaN distance is refused too, as any comparison with NaN is
    // false.
    if (len <= 0 || !(maxDistance > 0)) return false;
    btVector3 o = toBt(origin), d = toBt(direction / len);
    // Infinity would turn the end point into infinities or NaNs, so a huge finite length replaces
    // it until clipToWorld cuts it down.
    btScalar reach = std::isfinite(maxDistance) ? maxDistance : BT_LARGE_FLOAT;
    if (!clipToWorld(*broadphase_, o, d, reach)) return false;
    btVector3 to = o + d * reach;
    RayGather g(*this, o, to, mask, hitTriggers, nullptr);
    broadphase_->rayTest(o, to, g);
    if (g.best.slot < 0) return false;
    hit = g.best;
    // The fraction refers to the clipped reach, not to maxDistance: with a reach of 40.01, a
    // fraction of 0.5 means 20.005 metres.
    hit.distance = g.best.fraction * float(reach);
    hit.point = origin + direction / len * hit.distance;
    return true;
}

// Leaves the hits in hits_, nearest first, and returns their number. The next call overwrites
// them.
int PhysicsWorld::raycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                             bool hitTriggers) {
    // Cleared before the input checks, so a refused call leaves no hits from an earlier one.
    hits_.clear();
    if (badInput("RaycastAll", origin, direction)) return 0;
    flush();
    float len = direction.magnitude();
    if (len <= 0 || !(maxDistance > 0)) return 0;
    btVector3 o = toBt(origin), d = toBt(direction / len);
    btScalar reach = std::isfinite(maxDistance) ? maxDistance : BT_LARGE_FLOAT;
    if (!clipToWorld(*broadphase_, o, d, reach)) return 0;
    btVector3 to = o + d * reach;
    RayGather g(*this, o, to, mask, hitTriggers, &hits_);
    broadphase_->rayTest(o, to, g);
    for (Hit& h : hits_) {
        h.distance = h.fraction * float(reach);
        h.point = origin + direction / len * h.distance;
    }
    // Hits with equal fractions come in no particular order, as std::sort is not stable.
    std::sort(hits_.begin(), hits_.end(),
              [](const Hit& a, const Hit& b) { return a.fraction < b.fraction; });
    return int(hits_.size());
}

// Goes straight to Bullet's own ray test, without flush(), layer mask, trigger choice or clipping.
// maxDistance must be finite because the end point is computed from it. distance is written only
// on a hit.
bool PhysicsWorld::rawRaycast(Vector3 origin, Vector3 direction, float maxDistance,
                              float& distance) {
    btVector3 from = toBt(origin), to = toBt(origin + direction.normalized() * maxDistance);
    btCollisionWorld::ClosestRayResultCallback cb(from, to);
    world_->rayTest(from, to, cb);
    if (!cb.hasHit()) return false;
    distance = cb.m_closestHitFraction * maxDistance;
    return true;
}

// ---------------------------------------------------------------- sweeps

namespace {

// Keeps the nearest acceptable hit of a sweep. The base class starts m_closestHitFraction at 1,
// and each accepted hit lowers it, so Bullet looks no farther than that.
struct SweepGather final : btCollisionWorld::ConvexResultCallback {
    PhysicsWorld& world;
    uint32_t mask;
    bool hitTriggers;
    const Collider* self;
    bool keepStart;
    Hit best;

    SweepGather(PhysicsWorld& w, uint32_t m, bool trig, const Collider* s, bool keep)
        : world(w), mask(m), hitTriggers(trig), self(s), keepStart(keep) {}

    // A single collider that addSingleResult would refuse is refused here, before Bullet sweeps
    // the shape against it: big trigger volumes and other layers cost nothing then.
    bool needsCollision(btBroadphaseProxy* proxy) const override {
        Body* b = bodyOf(static_cast<btCollisionObject*>(proxy->m_clientObject));
        if (!b) return false;
        if (b->colliders.size() != 1) return true;  // a compound's children are judged one by one
        const ColliderRec& rec = WorldAccess::records(world)[size_t(b->colliders[0])];
        // These filters must agree with those in addSingleResult. Ignored pairs are not looked up
        // here; they are refused there.
        return rec.collider && rec.collider != self && (hitTriggers || !rec.trigger) &&
               ((mask >> uint32_t(rec.go->layer())) & 1u);
    }

    btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorld) override {
        Body* body = bodyOf(r.m_hitCollisionObject);
        // Returning the unchanged fraction refuses the hit: the sweep goes on as if nothing had
        // been met.
        if (!body) return m_closestHitFraction;
        // For a compound, Bullet reports the child's index in m_triangleIndex. For a lone mesh the
        // same field is a real triangle number, so it must not be used to look up a collider; 0 is
        // used instead.
        int child = body->compound && r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : 0;
        int slot = body->colliderAt(child);
        if (slot < 0) return m_closestHitFraction;
        const ColliderRec& rec = WorldAccess::records(world)[size_t(slot)];
        if (!rec.collider || rec.collider == self) return m_closestHitFraction;
        if (rec.trigger && !hitTriggers) return m_closestHitFraction;
        if (!((mask >> uint32_t(rec.go->layer())) & 1u)) return m_closestHitFraction;
        if (self && world.ignored(rec.collider, self)) return m_closestHitFraction;
        // A fraction of 0 means the shapes already touched at the start. Without keepStart such
        // hits are dropped, and something farther along can still be found.
        if (!keepStart && r.m_hitFraction <= 0) return m_closestHitFraction;
        if (r.m_hitFraction >= m_closestHitFraction) return m_closestHitFraction;
        m_closestHitFraction = r.m_hitFraction;
        btVector3 n = normalInWorld ? r.m_hitNormalLocal
                                    : r.m_hitCollisionObject->getWorldTransform().getBasis() *
                                          r.m_hitNormalLocal;
        // The distance stays 0, in sweep() as well; callers have the fraction, which is along the
        // motion.
        best = {float(r.m_hitFraction), 0, toVec(r.m_hitPointLocal), toVec(n.normalized()), slot};
        return r.m_hitFraction;
    }
};

// A capsule whose segment runs from a to b (a sphere when they meet), standing in a frame.
struct CapsuleFrame {
    btCapsuleShape shape;
    btTransform frame;
    // Bullet's capsule height is the distance between the cap centres, so the segment length goes
    // in as it is. Its axis is y, so the frame turns up onto the segment: a = (0, 0, 0) and b =
    // (0, 0, 2) give height 2, lying along z and centred at (0, 0, 1).
    CapsuleFrame(Vector3 a, Vector3 b, float radius)
        : shape(std::max(radius, 1e-4f), (b - a).magnitude()) {
        Vector3 axis = b - a;
        // When a and b meet there is no direction to turn to, and a sphere needs none.
        Quaternion q = axis.sqrMagnitude() > 0 ? Quaternion::FromToRotation(Vector3::up, axis)
                                               : Quaternion::identity;
        frame = btTransform(toBt(q), toBt((a + b) * 0.5f));
    }
};

}  // namespace

// Moves the capsule a..b by motion without turning it. hit.fraction is the part of motion covered
// before contact, and hit is written only on success.
bool PhysicsWorld::sweep(Vector3 a, Vector3 b, float radius, Vector3 motion, uint32_t mask,
                         bool hitTriggers, const Collider* self, bool keepStartOverlaps, Hit& hit) {
    if (badInput("SphereCast", a, motion) || badInput("SphereCast", b, Vector3::zero) ||
        !std::isfinite(radius))
        return false;
    flush();
    // Without motion the answer is false, even if the capsule already overlaps something and start
    // overlaps are wanted.
    if (motion.sqrMagnitude() <= 0) return false;
    CapsuleFrame cap(a, b, radius);
    btTransform to = cap.frame;
    to.setOrigin(cap.frame.getOrigin() + toBt(motion));
    SweepGather g(*this, mask, hitTriggers, self, keepStartOverlaps);
    world_->convexSweepTest(&cap.shape, cap.frame, to, g, 0);
    if (g.best.slot < 0) return false;
    hit = g.best;
    return true;
}

// ---------------------------------------------------------------- overlaps

namespace {

// Records whether two shapes touch, and the deepest point when they overlap.
struct TouchResult final : btManifoldResult {
    // Overrides addContactPoint without calling the base, so no contacts are stored; just the
    // deepest one is remembered. depth is 0 or negative, and more negative means deeper.
    bool touching = false;
    btScalar depth = 0;
    btVector3 normal;  // on the other shape, towards the query shape
    TouchResult(const btCollisionObjectWrapper* a, const btCollisionObjectWrapper* b)
        : btManifoldResult(a, b) {
        m_closestPointDistanceThreshold = 0;
    }
    void addContactPoint(const btVector3& normalOnB, const btVector3&, btScalar d) override {
        // A positive distance is a gap. Exactly 0 passes, so shapes that just touch count as
        // touching.
        if (d > 0) return;
        // Algorithms that made their manifold in the other order report the normal on us.
        bool swapped =
            m_manifoldPtr && m_manifoldPtr->getBody0() != m_body0Wrap->getCollisionObject();
        // The first contact is taken even at distance 0, so that normal is set whenever touching
        // is true.
        if (!touching || d < depth) {
            depth = d;
            normal = swapped ? -normalOnB : normalOnB;
        }
        touching = true;
    }
};

}  // namespace

// Fills candidates_ with the objects whose tree boxes meet lo..hi. This is a rough choice by
// bounding box, so callers must still test the shapes themselves.
void PhysicsWorld::gatherCandidates(Vector3 lo, Vector3 hi) {
    candidates_.clear();
    btDbvtVolume box = btDbvtVolume::FromMM(toBt(lo), toBt(hi));
    // The broadphase keeps two trees, one for moving and one for resting proxies, and an object
    // can be in either, so both are walked.
    for (const btDbvt& tree : broadphase_->m_sets) {
        if (!tree.m_root) continue;
        dbvtStack_.clear();
        dbvtStack_.push_back(tree.m_root);
        while (!dbvtStack_.empty()) {
            auto* node = static_cast<const btDbvtNode*>(dbvtStack_.back());
            dbvtStack_.pop_back();
            // A parent's box encloses its children's, so a miss here rules out the whole branch.
            if (!Intersect(node->volume, box)) continue;
            if (node->isinternal()) {
                dbvtStack_.push_back(node->childs[0]);
                dbvtStack_.push_back(node->childs[1]);
            } else {
                auto* proxy = static_cast<btDbvtProxy*>(node->data);
                candidates_.push_back(static_cast<btCollisionObject*>(proxy->m_clientObject));
            }
        }
    }
}

namespace {

struct Overlap {
    btCollisionDispatcher& dispatcher;
    const btDispatcherInfo& info;
    const btCollisionObject& queryObject;

    // Tests one pair through the algorithm that Bullet picks for the two shape types. out may be
    // null when a yes or no is enough.
    bool test(const btCollisionShape* query, const btTransform& qt, const btCollisionShape* shape,
              const btTransform& st, const btCollisionObject* obj, TouchResult* out) const {
        btCollisionObjectWrapper wa(nullptr, query, &queryObject, qt, -1, -1);
        btCollisionObjectWrapper wb(nullptr, shape, obj, st, -1, -1);
        btCollisionAlgorithm* algo =
            dispatcher.findAlgorithm(&wa, &wb, nullptr, BT_CLOSEST_POINT_ALGORITHMS);
        if (!algo) return false;
        TouchResult r(&wa, &wb);
        algo->processCollision(&wa, &wb, info, &r);
        // The dispatcher supplied the memory, so the destructor is called by hand and the block
        // handed back. Plain delete would be wrong, and leaving out either step would leak.
        algo->~btCollisionAlgorithm();
        dispatcher.freeCollisionAlgorithm(algo);
        // The copy still points at wa and wb, which end with this call, so the caller may read
        // only touching, depth and normal.
        if (out) *out = r;
        return r.touching;
    }
};

}  // namespace

namespace {

// The closest points of segments p0..p1 and q0..q1: their squared distance.
btScalar segmentDistance2(const btVector3& p0, const btVector3& p1, const btVector3& q0,
                          const btVector3& q1) {
    // s and t are the positions of the closest points along p and q, each in 0..1; a and e are the
    // squared lengths, and near 0 they mean a point. For p = (0,0,0)..(2,0,0) and q =
    // (3,1,0)..(3,4,0), s is 1.5 clamped to 1, t is negative and becomes 0, and the result is 1 +
    // 1 = 2.
    btVector3 d1 = p1 - p0, d2 = q1 - q0, r = p0 - q0;
    btScalar a = d1.length2(), e = d2.length2(), f = d2.dot(r);
    btScalar s = 0, t = 0;
    if (a <= SIMD_EPSILON && e <= SIMD_EPSILON) return r.length2();
    if (a <= SIMD_EPSILON) {
        t = std::clamp(f / e, btScalar(0), btScalar(1));
    } else {
        btScalar c = d1.dot(r);
        if (e <= SIMD_EPSILON) {
            s = std::clamp(-c / a, btScalar(0), btScalar(1));
        } else {
            btScalar b = d1.dot(d2), denom = a * e - b * b;
            // denom is 0 for parallel segments. Many pairs of points are then equally close, so s
            // = 0 will do as a start.
            s = denom > 0 ? std::clamp((b * f - c * e) / denom, btScalar(0), btScalar(1)) : 0;
            t = (b * s + f) / e;
            // Once t is moved to an end of q, the old s no longer fits, so the point on p closest
            // to that end is worked out anew.
            if (t < 0) {
                t = 0;
                s = std::clamp(-c / a, btScalar(0), btScalar(1));
            } else if (t > 1) {
                t = 1;
                s = std::clamp((b - c) / a, btScalar(0), btScalar(1));
            }
        }
    }
    return ((p0 + d1 * s) - (q0 + d2 * t)).length2();
}

// A sphere or capsule as a segment with a radius (a sphere's segment is a point).
bool asSegment(const btCollisionShape* s, const btTransform& t, btVector3& a, btVector3& b,
               btScalar& r) {
    if (s->getShapeType() == SPHERE_SHAPE_PROXYTYPE) {
        // Both ends get the very same value: shapesOverlap recognises a sphere by a0 == a1.
        a = b = t.getOrigin();
        r = static_cast<const btSphereShape*>(s)->getRadius();
        return true;
    }
    if (s->getShapeType() == CAPSULE_SHAPE_PROXYTYPE) {
        auto* c = static_cast<const btCapsuleShape*>(s);
        btVector3 half(0, 0, 0);
        half[c->getUpAxis()] = c->getHalfHeight();
        a = t * -half;
        b = t * half;
        r = c->getRadius();
        return true;
    }
    return false;
}

// Clamping the centre to the box gives the box's nearest point; a centre inside stays put and has
// distance 0. With half extents of 1, centre (2, 0, 0) and r = 1, that point is (1, 0, 0) and the
// squared distance 1 <= 1 counts as overlap.
bool sphereBox(const btVector3& c, btScalar r, const btBoxShape* box, const btTransform& t) {
    btVector3 local = t.invXform(c), half = box->getHalfExtentsWithMargin();
    btVector3 q(std::clamp(local.x(), -half.x(), half.x()),
                std::clamp(local.y(), -half.y(), half.y()),
                std::clamp(local.z(), -half.z(), half.z()));
    return (local - q).length2() <= r * r;
}

}  // namespace

// Tries the cheap exact formulas first, then GJK for convex pairs, then Bullet's full narrow
// phase. Shapes that just touch count as overlapping.
bool PhysicsWorld::shapesOverlap(const btCollisionShape* a, const btTransform& ta,
                                 const btCollisionShape* b, const btTransform& tb,
                                 const btCollisionObject* objB) {
    btVector3 a0, a1, b0, b1;
    btScalar ra, rb;
    bool segA = asSegment(a, ta, a0, a1, ra), segB = asSegment(b, tb, b0, b1, rb);
    if (segA && segB) return segmentDistance2(a0, a1, b0, b1) <= (ra + rb) * (ra + rb);
    // Only spheres qualify for the box formula; a real capsule against a box goes on to GJK.
    bool pointA = segA && a0 == a1, pointB = segB && b0 == b1;
    if (pointA && b->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return sphereBox(a0, ra, static_cast<const btBoxShape*>(b), tb);
    if (pointB && a->getShapeType() == BOX_SHAPE_PROXYTYPE)
        return sphereBox(b0, rb, static_cast<const btBoxShape*>(a), ta);
    if (a->isConvex() && b->isConvex()) {
        auto* ca = static_cast<const btConvexShape*>(a);
        auto* cb = static_cast<const btConvexShape*>(b);
        btGjkEpaSolver2::sResults r;
        // Distance works on the shapes without their margins; put the margins back.
        if (btGjkEpaSolver2::Distance(ca, ta, cb, tb, tb.getOrigin() - ta.getOrigin(), r))
            return r.distance <= ca->getMargin() + cb->getMargin();
        // Distance also returns false when the shapes overlap, and the status tells that apart
        // from a failure, which falls through to the narrow phase.
        if (r.status == btGjkEpaSolver2::sResults::Penetrating) return true;
    }
    // Meshes, or a convex pair GJK gave up on: Bullet's own narrow phase decides.
    Overlap ov{*dispatcher_, world_->getDispatchInfo(), *queryObject_};
    // queryObject_ stands for shape a here, so the caller must have given it a's shape and
    // transform beforehand.
    return ov.test(a, ta, b, tb, objB, nullptr);
}

// Leaves the slots of the colliders found in overlaps_ and returns their number; the next overlap
// query overwrites them. A negative or NaN radius finds nothing.
int PhysicsWorld::overlapSphere(Vector3 center, float radius, uint32_t mask, bool hitTriggers) {
    overlaps_.clear();
    if (badInput("OverlapSphere", center, Vector3::zero) || !(radius >= 0)) return 0;
    flush();
    querySphere_->setUnscaledRadius(std::max(radius, 1e-5f));
    btTransform qt(btQuaternion::getIdentity(), toBt(center));
    // The narrow-phase fallback in shapesOverlap reads this object, so its shape and transform are
    // set before the candidates are tested.
    queryObject_->setCollisionShape(querySphere_.get());
    queryObject_->setWorldTransform(qt);
    gatherCandidates(center - Vector3::one * radius, center + Vector3::one * radius);
    for (btCollisionObject* obj : candidates_)
        WorldAccess::forEachPart(*this, obj, mask, hitTriggers, nullptr,
                                 [&](int slot, const btCollisionShape* s, const btTransform& st) {
                                     if (shapesOverlap(querySphere_.get(), qt, s, st, obj))
                                         overlaps_.push_back(slot);
                                 });
    return int(overlaps_.size());
}

int PhysicsWorld::overlapBox(Vector3 center, Vector3 halfExtents, Quaternion q, uint32_t mask,
                             bool hitTriggers) {
    overlaps_.clear();
    if (badInput("OverlapBox", center, halfExtents) || !finite(q)) return 0;
    flush();
    // The sign of an extent is ignored, and a flat box gets a tiny thickness so that it remains a
    // solid shape.
    Vector3 h{std::max(std::fabs(halfExtents.x), 1e-5f), std::max(std::fabs(halfExtents.y), 1e-5f),
              std::max(std::fabs(halfExtents.z), 1e-5f)};
    queryBox_->setImplicitShapeDimensions(toBt(h));
    btTransform qt(toBt(q.normalized()), toBt(center));
    queryObject_->setCollisionShape(queryBox_.get());
    queryObject_->setWorldTransform(qt);
    btVector3 lo, hi;
    // The tree holds axis-aligned boxes, so the turned box is looked up by the aligned box around
    // it, and shapesOverlap weeds out the extra candidates.
    queryBox_->getAabb(qt, lo, hi);
    gatherCandidates(toVec(lo), toVec(hi));
    for (btCollisionObject* obj : candidates_)
        WorldAccess::forEachPart(*this, obj, mask, hitTriggers, nullptr,
                                 [&](int slot, const btCollisionShape* s, const btTransform& st) {
                                     if (shapesOverlap(queryBox_.get(), qt, s, st, obj))
                                         overlaps_.push_back(slot);
                                 });
    return int(overlaps_.size());
}

// Finds a push that moves the capsule a..b out of what it overlaps. a and b themselves stay as
// they are, and the caller applies push. True means that some push was made, not that the capsule
// ended up free.
bool PhysicsWorld::depenetrate(Vector3 a, Vector3 b, float radius, const Collider* self,
                               Vector3& push) {
    flush();
    push = Vector3::zero;
    constexpr int kPasses = 4;
    bool any = false;
    // Each pass settles just the deepest overlap and measures again from the new place, since one
    // push can end another overlap or cause one, as in a corner. The limit stops a capsule wedged
    // between walls from going back and forth for ever.
    for (int pass = 0; pass < kPasses; ++pass) {
        CapsuleFrame cap(a + push, b + push, radius);
        queryObject_->setCollisionShape(&cap.shape);
        queryObject_->setWorldTransform(cap.frame);
        btVector3 lo, hi;
        cap.shape.getAabb(cap.frame, lo, hi);
        gatherCandidates(toVec(lo), toVec(hi));
        Overlap ov{*dispatcher_, world_->getDispatchInfo(), *queryObject_};
        // Starts at depth 0, so mere touching never replaces it.
        TouchResult deepest(nullptr, nullptr);
        for (btCollisionObject* obj : candidates_) {
            Body* body = bodyOf(obj);
            if (!body || body->kind == Kind::Dynamic) continue;  // bodies bump; they do not shove
            WorldAccess::forEachPart(
                *this, obj, ~0u, false, self,
                [&](int, const btCollisionShape* s, const btTransform& st) {
                    TouchResult r(nullptr, nullptr);
                    if (ov.test(&cap.shape, cap.frame, s, st, obj, &r) && r.depth < deepest.depth)
                        deepest = r;
                });
        }
        // cap ends with this pass, so the shared query object must not keep pointing at its shape.
        queryObject_->setCollisionShape(nullptr);
        // Overlaps of up to 0.0001 are left alone.
        if (deepest.depth >= -btScalar(1e-4)) break;
        // The normal points from the other shape towards the capsule, so this moves it out. A
        // depth of -0.05 gives a push of 0.0501; the small extra leaves a gap so that rounding
        // does not bring the overlap back.
        push += toVec(deepest.normal) * float(-deepest.depth + 1e-4);
        any = true;
    }
    return any;
}

}  // namespace engine
