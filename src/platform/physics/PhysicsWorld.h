#pragma once
// Private to the physics module: the world that owns every Bullet object and the records that
// tie those objects to components. Bullet classes are only forward-declared here; the module's
// .cpp files include Bullet themselves, so nothing outside the module ever compiles it.
#include <cstdint>
#include <memory>
#include <set>
#include <utility>
#include <vector>

#include "platform/core/RuntimeInternal.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

class btBoxShape;
class btQuaternion;
class btTransform;
class btVector3;
class btEmptyShape;
class btCollisionDispatcher;
class btCollisionObject;
class btCollisionShape;
class btCompoundShape;
class btPersistentManifold;
class btConvexShape;
class btDefaultCollisionConfiguration;
class btDiscreteDynamicsWorld;
class btRigidBody;
class btSequentialImpulseConstraintSolver;
class btSphereShape;
class btTriangleIndexVertexArray;
struct btDbvtBroadphase;
struct btOverlapFilterCallback;

namespace engine {
namespace phys {

enum class Kind : uint8_t {
    Static,     // never moves
    Follower,   // follows its object's transform (no rigid body of its own)
    Dynamic,    // a rigid body moved by the simulation
    Kinematic,  // a kinematic rigid body
};

struct Body;

// A pose without scale: position and rotation.
struct Pose {
    Vector3 p;
    Quaternion q;
};

// One collider while it is in the world.
struct ColliderRec {
    Collider* collider = nullptr;  // null once the component was deleted
    ObjectId id;
    GameObject* go = nullptr;
    Body* body = nullptr;           // the Bullet object that carries it; null while it waits
    int child = 0;                  // its index among the body's colliders
    Rigidbody* attached = nullptr;  // the rigid body it moves with (triggers too)
    bool inUse = false;
    bool pending = false;  // waits in pendingColliders_ for a body
    bool trigger = false;
    bool controller = false;
    int pairs = 0;  // trigger and collision pairs it is part of, for a quick removal
    btCollisionShape* shape = nullptr;  // owned
    std::unique_ptr<btTriangleIndexVertexArray> meshIndex;
    std::vector<float> meshVertices;  // scaled, 3 per vertex
    std::vector<int> meshTriangles;
    Vector3 builtScale;  // the object scale the shape was built for
};

// One Bullet collision object.
struct Body {
    btCollisionObject* object = nullptr;
    btRigidBody* rigid = nullptr;         // the same object when it is a rigid body
    btCompoundShape* compound = nullptr;  // owned, when several colliders share the body
    Kind kind = Kind::Static;
    bool trigger = false;        // a single trigger collider
    bool controller = false;     // a character controller's capsule
    bool hasBody = false;        // a rigid body or a collider attached to one
    Rigidbody* rb = nullptr;     // its own rigid body (Dynamic, Kinematic)
    Rigidbody* owner = nullptr;  // the rigid body it belongs to (its own, or the attached one)
    GameObject* go = nullptr;    // the object whose transform drives or receives the pose
    std::vector<int> colliders;  // collider slots by child index
    Pose frame;                  // the Bullet frame relative to the object's pose
    Pose last;                   // the object's pose as last synced or written
    Vector3 lastScale;
    Vector3 preVelocity;      // linear velocity before the step [m/s]
    bool moveTarget = false;  // MovePosition/MoveRotation asked for `target`
    Pose target;
    int index = -1;        // place in bodies_
    int movingIndex = -1;  // place in moving_, -1 for static bodies
    int quiet = 0;         // steps a transform-driven body has kept still
    bool dirty = false;    // a rigid body to rebuild at the next flush

    // -1 for a rigid body without solid colliders (its triggers are bodies of their own).
    int colliderAt(int childIndex) const {
        if (colliders.empty()) return -1;
        return childIndex >= 0 && childIndex < int(colliders.size()) ? colliders[size_t(childIndex)]
                                                                     : colliders[0];
    }
};

// A query hit before it becomes a RaycastHit.
struct Hit {
    float fraction = 0;  // along the cast, 0..1
    float distance = 0;  // metres from the start (ray queries)
    Vector3 point;
    Vector3 normal;
    int slot = -1;
};

// Conversions to and from Bullet (defined in PhysicsWorld.cpp).
btVector3 toBt(Vector3 v);
btQuaternion toBt(Quaternion q);
btTransform toBt(const Pose& p);
Vector3 toVec(const btVector3& v);
Quaternion toQuat(const btQuaternion& q);
Pose toPose(const btTransform& t);
Pose operator*(const Pose& a, const Pose& b);
Pose inverse(const Pose& a);
bool finite(Vector3 v);
bool finite(Quaternion q);

// Short number texts for messages ("0.001", "(2, 0, -1)"), and the warning for a bad value
// replaced by the nearest valid one (Collider.cpp).
std::string text(float v);
std::string text(Vector3 v);
void warnFixed(const Component& c, const std::string& what, const std::string& bad,
               const std::string& used);

// Allocations Bullet made since the process started (tests and the benchmark check that
// queries make none).
uint64_t bulletAllocations();

}  // namespace phys

class PhysicsWorld final : public Subsystem {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    const char* name() const override { return "physics"; }
    void fixedStep() override;
    void objectDestroyed(GameObject* go) override;
    void reset() override;

    // The world of the current runtime, or null.
    static PhysicsWorld* current();

    // ---- components (PhysicsWorld.cpp) ----
    void addCollider(Collider* c);
    // Takes the collider out; the colliders it was touching get their exit events.
    void removeCollider(Collider* c, bool deleted);
    void colliderChanged(Collider* c);
    void addRigidbody(Rigidbody* rb);
    void removeRigidbody(Rigidbody* rb);
    // Mass, gravity, kinematic or constraints changed.
    void rigidbodyChanged(Rigidbody* rb);
    // Builds Bullet objects for what was enabled or changed since the last flush.
    void flush();
    void syncTransforms();
    void applyGravitySetting();
    void ignoreCollision(Collider* a, Collider* b, bool ignore);
    bool ignored(const Collider* a, const Collider* b) const;
    bool ignored(int slotA, int slotB) const;

    const phys::ColliderRec& rec(int slot) const { return colliders_[size_t(slot)]; }
    // The body of a character controller (null when it is not in the world) and a pose update
    // after it moved.
    void controllerMoved(CharacterController* cc);

    // ---- queries (PhysicsQueries.cpp); directions need not be unit length ----
    bool raycast(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                 bool hitTriggers, phys::Hit& hit);
    // Every hit, nearest first, into hits_ (one per collider); returns their count.
    int raycastAll(Vector3 origin, Vector3 direction, float maxDistance, uint32_t mask,
                   bool hitTriggers);
    const std::vector<phys::Hit>& lastHits() const { return hits_; }
    // Sweeps a capsule (radius 0 segment: a sphere) from a..b along `motion`. `self` and the
    // colliders it ignores are left out; with keepStartOverlaps false, colliders that overlap
    // the shape at its start are not reported.
    bool sweep(Vector3 a, Vector3 b, float radius, Vector3 motion, uint32_t mask, bool hitTriggers,
               const Collider* self, bool keepStartOverlaps, phys::Hit& hit);
    // Every collider that a sphere or a box touches, into overlaps_; returns their count.
    int overlapSphere(Vector3 center, float radius, uint32_t mask, bool hitTriggers);
    int overlapBox(Vector3 center, Vector3 halfExtents, Quaternion q, uint32_t mask,
                   bool hitTriggers);
    const std::vector<int>& lastOverlaps() const { return overlaps_; }
    // How far to move a capsule so that it no longer overlaps solid colliders that are not
    // simulated bodies (nor `self`, nor the ones it ignores); false when it overlaps nothing.
    bool depenetrate(Vector3 a, Vector3 b, float radius, const Collider* self, Vector3& push);
    // Whether two shapes at these poses overlap (touching counts): exact for spheres, boxes and
    // capsules against spheres and capsules, GJK for other convex pairs, Bullet's narrow phase
    // for meshes. `objB` is the collision object that carries b.
    bool shapesOverlap(const btCollisionShape* a, const btTransform& ta, const btCollisionShape* b,
                       const btTransform& tb, const btCollisionObject* objB);
    // The Bullet baseline for the ray benchmark: the same world, queried the plain way.
    bool rawRaycast(Vector3 origin, Vector3 direction, float maxDistance, float& distance);

private:
    friend class Rigidbody;
    friend struct WorldAccess;
    using Pair = uint64_t;  // two collider slots, lower one in the high half

    // PhysicsWorld.cpp
    int allocSlot();
    void freeSlot(int slot);
    void markPending(int slot);
    void place(int slot);
    Rigidbody* nearestBody(const Collider* c) const;
    void adoptColliders(phys::Body* body);
    phys::Body* newBody();
    void destroyBody(phys::Body* body, bool keepColliders);
    void createStandalone(int slot);
    void rebuildRigid(phys::Body* body);
    void detach(int slot);
    btCollisionShape* buildShape(phys::ColliderRec& rec, Vector3 scale, bool forceConvex);
    void freeShape(phys::ColliderRec& rec);
    void addToWorld(phys::Body* body);
    void setBodyProperties(phys::Body* body);
    void applyPendingForces(phys::Body* body);
    void syncBody(phys::Body* body);
    void moveKinematic(phys::Body* body, const phys::Pose& pose);
    void settle(phys::Body* body);
    void writeBack(phys::Body* body);
    bool guardPose(phys::Body* body, phys::Pose& pose, Vector3 scale);
    void refreshPairs(btCollisionObject* a, btCollisionObject* b);

    // PhysicsEvents.cpp
    void collectContacts();
    void collectTriggerPairs();
    void testTriggerPair(phys::Body& trigger, phys::Body& other);
    void readManifold(const btPersistentManifold& m, phys::Body& a, phys::Body& b);
    void queueExitsFor(int slot);
    void deliverEvents();
    void queueDiff(const std::vector<Pair>& before, const std::vector<Pair>& after, bool trigger);

    // PhysicsQueries.cpp
    void gatherCandidates(Vector3 lo, Vector3 hi);

    // Bullet
    std::unique_ptr<btDefaultCollisionConfiguration> config_;
    std::unique_ptr<btCollisionDispatcher> dispatcher_;
    std::unique_ptr<btDbvtBroadphase> broadphase_;
    std::unique_ptr<btSequentialImpulseConstraintSolver> solver_;
    std::unique_ptr<btDiscreteDynamicsWorld> world_;
    std::unique_ptr<btOverlapFilterCallback> filter_;
    std::unique_ptr<btCollisionObject> queryObject_;  // stands in for query shapes
    std::unique_ptr<btSphereShape> querySphere_;
    std::unique_ptr<btBoxShape> queryBox_;
    std::unique_ptr<btEmptyShape> emptyShape_;  // for rigid bodies without solid colliders

    // Records
    std::vector<phys::ColliderRec> colliders_;
    std::vector<int> freeSlots_;
    std::vector<std::unique_ptr<phys::Body>> bodies_;
    std::vector<phys::Body*> moving_;  // every non-static body, in creation order
    std::vector<int> pendingColliders_;
    std::vector<ObjectId> pendingRigidbodies_;
    std::vector<phys::Body*> dirtyBodies_;
    bool hasPending_ = false;
    bool stepping_ = false;  // syncing for a fixed step (not for SyncTransforms)
    std::set<std::pair<uint64_t, uint64_t>> ignored_;  // collider handles, lower first

    // Events. A pair's event goes to both sides (unless `oneSided`), and its contact points
    // stay in touches_ until delivery: a pile of bodies touching each other keeps one small
    // record per pair next to Bullet's own manifold, never a copy per side.
    struct Event {
        enum Type : uint8_t { TriggerEnter, TriggerStay, TriggerExit, Enter, Stay, Exit };
        Event(Type t, const phys::ColliderRec& to, const phys::ColliderRec& from, bool one)
            : type(t), oneSided(one), selfId(to.id), otherId(from.id) {}
        Type type;
        bool oneSided;
        ObjectId selfId;
        ObjectId otherId;
        uint32_t touchBegin = 0, touchCount = 0;  // the first side's points in touches_
        Vector3 relativeVelocity, impulse;        // as the first side sees them
    };
    void deliver(const Event& e, bool flipped);
    struct Contact {
        Pair pair;
        Vector3 point, normalOnB;  // normal points from the second slot's side to the first's
        float distance, impulse;
        phys::Body *a, *b;
    };
    std::vector<Pair> triggerPairs_, nextTriggerPairs_;
    std::vector<Pair> touchPairs_, nextTouchPairs_;
    std::vector<Contact> touches_;
    std::vector<ContactPoint> contacts_;  // scratch: the points of the event being delivered
    std::vector<Event> events_;
    bool dispatching_ = false;

    // Query scratch, kept to avoid allocating per query
    std::vector<phys::Hit> hits_;
    std::vector<int> overlaps_;
    std::vector<const void*> dbvtStack_;
    std::vector<btCollisionObject*> candidates_;
};

}  // namespace engine
