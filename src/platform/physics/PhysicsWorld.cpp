// The world: Bullet's objects, the records that tie them to components, and the fixed step
// (poses in, simulate, poses out, events).
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include <BulletCollision/BroadphaseCollision/btDbvtBroadphase.h>
#include <BulletCollision/CollisionDispatch/btCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionDispatch/btCompoundCompoundCollisionAlgorithm.h>
#include <BulletCollision/CollisionShapes/btEmptyShape.h>
#include <LinearMath/btAlignedAllocator.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Log.h"

namespace engine {

// Keeps a Bullet dynamics world in step with the game objects. Colliders and rigid bodies are
// queued as they come and go; flush turns the queue into Body records with Bullet objects, rigid
// bodies first so that colliders can find the one that moves them. fixedStep flushes, copies
// changed transforms and pending forces into Bullet, simulates once, writes poses back and then
// delivers events. A slot in colliders_ links component, shape and Body, while Body.last holds the
// pose both sides last agreed on, so a difference from it means that something outside the
// simulation moved the object.
ENGINE_SUBSYSTEM(PhysicsWorld)

namespace phys {

btVector3 toBt(Vector3 v) {
    return {v.x, v.y, v.z};
}
btQuaternion toBt(Quaternion q) {
    return {q.x, q.y, q.z, q.w};
}
btTransform toBt(const Pose& p) {
    return btTransform(toBt(p.q), toBt(p.p));
}
// The casts matter when Bullet is built with double precision, where btScalar is wider than the
// float used by the game.
Vector3 toVec(const btVector3& v) {
    return {float(v.x()), float(v.y()), float(v.z())};
}
Quaternion toQuat(const btQuaternion& q) {
    return {float(q.x()), float(q.y()), float(q.z()), float(q.w())};
}
Pose toPose(const btTransform& t) {
    return {toVec(t.getOrigin()), toQuat(t.getRotation())};
}
// Applies b first and then a, so b is a pose given in a's space. With a at (1,0,0) unrotated and b
// at (0,2,0), the result sits at (1,2,0).
Pose operator*(const Pose& a, const Pose& b) {
    return {a.p + a.q * b.p, a.q * b.q};
}
// Solves a * x = identity: the rotation is undone first, so the negated position has to be turned
// by the inverse rotation. Holds for unit quaternions.
Pose inverse(const Pose& a) {
    Quaternion qi = Quaternion::Inverse(a.q);
    return {qi * -a.p, qi};
}
bool finite(Vector3 v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}
bool finite(Quaternion q) {
    return std::isfinite(q.x) && std::isfinite(q.y) && std::isfinite(q.z) && std::isfinite(q.w);
}

namespace {
// A running total of allocations that countingFree does not lower, so callers compare two readings
// to see whether a stretch of code allocated. Relaxed order is enough because no other data is
// published through the counter.
std::atomic<uint64_t> gBulletAllocations{0};
void* countingAlloc(size_t size) {
    gBulletAllocations.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(size);
}
void countingFree(void* p) {
    std::free(p);
}
}  // namespace

uint64_t bulletAllocations() {
    return gBulletAllocations.load(std::memory_order_relaxed);
}

}  // namespace phys

using namespace phys;

namespace {

// Bullet's compound callbacks are plain function pointers without user data, so childPairWanted
// reaches the world through this pointer.
PhysicsWorld* gWorld = nullptr;

// Bullet multiplies the friction of both sides by default, so two bodies with this value meet at
// 0.6 * 0.6 = 0.36.
constexpr float kFriction = 0.6f;
constexpr float kSleepLinear = 0.05f;   // m/s below which a body may fall asleep
constexpr float kSleepAngular = 0.05f;  // rad/s
constexpr int kOptimizeAfter = 64;      // static bodies added in one flush before a tree rebuild

// Relies on the user pointer being set to the Body before an object enters the world. Objects
// without a record give null, which callers have to test.
Body* bodyOf(const btCollisionObject* o) {
    return o ? static_cast<Body*>(o->getUserPointer()) : nullptr;
}

// Ignored pairs are kept by collider handle, which outlives the collider's time in the world.
uint64_t handle(const Collider* c) {
    // The index fills the upper 32 bits and the generation the lower 32, so index 3 with
    // generation 2 becomes 0x0000000300000002. The generation keeps a reused index from matching
    // an older entry.
    return (uint64_t(c->id().index) << 32) | c->id().generation;
}
// Orders the two handles so that (a, b) and (b, a) give the same key; without it, one pair could
// be stored twice and erased only once.
std::pair<uint64_t, uint64_t> key(const Collider* a, const Collider* b) {
    uint64_t x = handle(a), y = handle(b);
    return x < y ? std::pair{x, y} : std::pair{y, x};
}

Pose objectPose(const GameObject* go) {
    Transform* t = go->transform();
    return {t->position(), t->rotation()};
}

// Compares rotations component by component, without tolerance. q and -q therefore count as
// different although they turn alike, which costs a needless sync and no more. A NaN rotation
// differs even from itself, so a broken one goes on to guardPose instead of passing as unchanged.
bool samePose(const Pose& a, const Pose& b) {
    return a.p == b.p && a.q.x == b.q.x && a.q.y == b.q.y && a.q.z == b.q.z && a.q.w == b.q.w;
}

Vector3 absScale(Vector3 s) {
    return {std::fabs(s.x), std::fabs(s.y), std::fabs(s.z)};
}

// Pairs worth a narrow phase: trigger pairs where one side carries a rigid body or is a
// character controller, and solid pairs where one side is simulated.
bool wantPair(const Body& a, const Body& b) {
    // Colliders moved by the same rigid body do not meet one another. Objects without an owner
    // have null here, and the first test keeps two of those from counting as related.
    if (a.owner && a.owner == b.owner) return false;
    // A trigger on plain scenery next to plain scenery is dropped, while a trigger below a rigid
    // body counts as carrying one, since createStandalone sets hasBody from the attached body.
    if (a.trigger || b.trigger) return a.hasBody || a.controller || b.hasBody || b.controller;
    // Two kinematic, follower or static objects cannot be pushed, so a solid pair of them would
    // only cost time.
    return a.kind == Kind::Dynamic || b.kind == Kind::Dynamic;
}

// Contacts between two compound children, or a child and another object, that code asked to
// ignore. Child shapes carry their collider slot as user index.
bool childPairWanted(const btCollisionShape* s0, const btCollisionShape* s1) {
    PhysicsWorld* w = PhysicsWorld::current();
    if (!w) return true;
    // Shapes that buildShape did not make, such as the compound itself or the empty shape, keep
    // Bullet's default user index of -1 and are let through.
    int a = s0->getUserIndex(), b = s1->getUserIndex();
    return a < 0 || b < 0 || !w->ignored(a, b);
}

// Drag with the game's meaning, applied to the final velocity of the step before positions
// advance, and the angular speed limit.
class DynamicsWorld final : public btDiscreteDynamicsWorld {
public:
    using btDiscreteDynamicsWorld::btDiscreteDynamicsWorld;

protected:
    // Bullet calls this after the solver has settled velocities and before it advances positions,
    // so drag also acts on what contacts added in this step.
    void integrateTransforms(btScalar dt) override {
        for (int i = 0; i < m_nonStaticRigidBodies.size(); ++i) {
            btRigidBody* body = m_nonStaticRigidBodies[i];
            if (body->isStaticOrKinematicObject() || !body->isActive()) continue;
            Body* rec = bodyOf(body);
            if (!rec || !rec->rb) continue;
            const Rigidbody& rb = *rec->rb;
            // Dividing, rather than multiplying by 1 - drag * dt, keeps a large drag from
            // reversing the motion. Speed 10 with drag 1 and dt 0.25 becomes 10 / 1.25 = 8, and
            // drag 100 still leaves a small positive speed.
            btVector3 v = body->getLinearVelocity() / (1 + rb.drag() * dt);
            btVector3 w = body->getAngularVelocity() / (1 + rb.angularDrag() * dt);
            btScalar limit = rb.maxAngularVelocity();
            // Shortens the vector and keeps its axis: a spin of 14 with a limit of 7 is scaled by
            // 0.5. Comparing squares avoids the root for bodies below the limit, and a zero spin
            // does not reach the division unless the limit were exceeded.
            if (w.length2() > limit * limit) w *= limit / w.length();
            body->setLinearVelocity(v);
            body->setAngularVelocity(w);
        }
        btDiscreteDynamicsWorld::integrateTransforms(dt);
    }
};

}  // namespace

// Trigger pairs get no contact points from Bullet: nothing would push them apart, so its
// manifolds would keep stale points, and its penetration solver is costly. The world tests
// them itself after each step (collectTriggerPairs), awake or not.
class Dispatcher final : public btCollisionDispatcher {
public:
    using btCollisionDispatcher::btCollisionDispatcher;
    // The pair stays in the broadphase cache and just gets no collision algorithm, so overlap
    // information about triggers is still available there.
    bool needsCollision(const btCollisionObject* a, const btCollisionObject* b) override {
        Body* ba = bodyOf(a);
        Body* bb = bodyOf(b);
        if (ba && bb && (ba->trigger || bb->trigger)) return false;
        return btCollisionDispatcher::needsCollision(a, b);
    }
};

// Decides which overlapping boxes become pairs. Installing it replaces Bullet's group and mask
// test. The answer is taken when a pair is added and not asked again while the pair lives, so a
// change to the ignore list has to go through refreshPairs.
struct PairFilter final : btOverlapFilterCallback {
    PhysicsWorld* world;
    explicit PairFilter(PhysicsWorld* w) : world(w) {}
    bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override {
        Body* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Body* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        // A rigid body with no collider of its own nor below it touches nothing.
        if (!a || !b || a->colliders.empty() || b->colliders.empty()) return false;
        if (!wantPair(*a, *b)) return false;
        // Compound children are told apart later, in childPairWanted.
        if (a->compound || b->compound || a->colliders.empty() || b->colliders.empty()) return true;
        // Without a compound on either side each body has one collider, so the first slots
        // identify the pair completely.
        return !world->ignored(a->colliders[0], b->colliders[0]);
    }
};

// ---------------------------------------------------------------- lifecycle

PhysicsWorld::PhysicsWorld() {
    // The allocator hooks are global to the process, so they are installed once, by the first
    // world, and before this constructor makes its first Bullet object. Memory handed out by one
    // allocator must not be released through another.
    static bool allocatorSet = [] {
        btAlignedAllocSetCustom(&countingAlloc, &countingFree);
        return true;
    }();
    (void)allocatorSet;
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 8192;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 8192;
    config_ = std::make_unique<btDefaultCollisionConfiguration>(info);
    dispatcher_ = std::make_unique<Dispatcher>(config_.get());
    broadphase_ = std::make_unique<btDbvtBroadphase>();
    solver_ = std::make_unique<btSequentialImpulseConstraintSolver>();
    world_ = std::make_unique<DynamicsWorld>(dispatcher_.get(), broadphase_.get(), solver_.get(),
                                             config_.get());
    // Bullet then refreshes boxes of active objects only. This is why moveKinematic updates its
    // own box by hand.
    world_->setForceUpdateAllAabbs(false);  // static bodies keep their boxes
    filter_ = std::make_unique<PairFilter>(this);
    broadphase_->getOverlappingPairCache()->setOverlapFilterCallback(filter_.get());
    // These two callbacks are global, so there can be one world at a time that uses them; the
    // destructor clears them again.
    gCompoundChildShapePairCallback = &childPairWanted;
    gCompoundCompoundChildShapePairCallback = &childPairWanted;

    queryObject_ = std::make_unique<btCollisionObject>();
    querySphere_ = std::make_unique<btSphereShape>(1);
    // Unit half extents and no margin, which leaves a shape that can be scaled to a wanted size
    // without a rounded border being added.
    queryBox_ = std::make_unique<btBoxShape>(btVector3(1, 1, 1));
    queryBox_->setMargin(0);
    emptyShape_ = std::make_unique<btEmptyShape>();

    Physics::setGravity({0, -9.81f, 0});
    Physics::setQueriesHitTriggers(true);
    gWorld = this;
    applyGravitySetting();
}

PhysicsWorld::~PhysicsWorld() {
    // Bullet objects must leave the world while it and its broadphase still exist, so this runs
    // before the members are torn down.
    reset();
    if (gWorld == this) gWorld = nullptr;
    gCompoundChildShapePairCallback = nullptr;
    gCompoundCompoundChildShapePairCallback = nullptr;
}

PhysicsWorld* PhysicsWorld::current() {
    return gWorld;
}

// Bodies go first, taken from the back so that no record has to be moved. Shapes follow, because
// the Bullet objects refer to them. Each collider that is still alive gets slot -1, so later calls
// for it return early or add it afresh. Queued events are dropped, not delivered.
void PhysicsWorld::reset() {
    while (!bodies_.empty()) destroyBody(bodies_.back().get(), false);
    for (auto& rec : colliders_) {
        if (rec.collider) rec.collider->slot_ = -1;
        freeShape(rec);
    }
    colliders_.clear();
    freeSlots_.clear();
    pendingColliders_.clear();
    pendingRigidbodies_.clear();
    dirtyBodies_.clear();
    hasPending_ = false;
    ignored_.clear();
    triggerPairs_.clear();
    touchPairs_.clear();
    events_.clear();
}

void PhysicsWorld::objectDestroyed(GameObject* go) {
    // Colliders already left in OnDisable; what remains are handles that now resolve to
    // nothing, except the ignore list, which would otherwise grow.
    if (ignored_.empty()) return;
    // Handles are compared instead of pointers, and a pair goes when either side matches. The
    // whole set is scanned, which the early return above avoids in scenes that ignore nothing.
    for (Collider* c : go->GetComponents<Collider>()) {
        uint64_t id = handle(c);
        std::erase_if(ignored_, [&](const auto& p) { return p.first == id || p.second == id; });
    }
}

// ---------------------------------------------------------------- records

int PhysicsWorld::allocSlot() {
    if (!freeSlots_.empty()) {
        int s = freeSlots_.back();
        freeSlots_.pop_back();
        return s;
    }
    colliders_.emplace_back();
    return int(colliders_.size()) - 1;
}

// The slot may be handed out again right away, so body, pending and attachment must be settled by
// detach before this wipes the record.
void PhysicsWorld::freeSlot(int slot) {
    ColliderRec& rec = colliders_[size_t(slot)];
    freeShape(rec);
    rec = ColliderRec{};
    freeSlots_.push_back(slot);
}

// Queues the slot for the next flush. The pending flag keeps a slot from being listed twice
// however many changes arrive in between.
void PhysicsWorld::markPending(int slot) {
    ColliderRec& rec = colliders_[size_t(slot)];
    if (rec.pending) return;
    rec.pending = true;
    pendingColliders_.push_back(slot);
    hasPending_ = true;
}

// Only fills the record; the shape and Bullet object are made in flush, when the rigid bodies
// above are known. A second call for a collider that already has a slot does nothing.
void PhysicsWorld::addCollider(Collider* c) {
    if (c->slot_ >= 0) return;
    int slot = allocSlot();
    ColliderRec& rec = colliders_[size_t(slot)];
    rec.inUse = true;
    rec.collider = c;
    rec.id = c->id();
    rec.go = c->gameObject();
    rec.controller = dynamic_cast<CharacterController*>(c) != nullptr;
    // A character controller is kept solid here even if its trigger flag is set.
    rec.trigger = c->isTrigger() && !rec.controller;
    c->slot_ = slot;
    markPending(slot);
}

// The order counts: detach needs the record to find the Bullet object, queueExitsFor needs the
// slot to name the pairs that end, and freeSlot wipes both. With deleted set, the pointer is
// cleared first so that nothing in between reaches a component that is going away.
void PhysicsWorld::removeCollider(Collider* c, bool deleted) {
    int slot = c->slot_;
    if (slot < 0) return;
    ColliderRec& rec = colliders_[size_t(slot)];
    if (deleted) rec.collider = nullptr;
    detach(slot);
    c->slot_ = -1;
    queueExitsFor(slot);
    freeSlot(slot);
    // While dispatching_ is set the exits stay queued, which keeps a handler that removes a
    // collider from starting a nested delivery.
    if (!dispatching_ && !events_.empty()) deliverEvents();
}

void PhysicsWorld::colliderChanged(Collider* c) {
    int slot = c->slot_;
    if (slot < 0) return;
    ColliderRec& rec = colliders_[size_t(slot)];
    bool wasTrigger = rec.trigger;
    rec.trigger = c->isTrigger() && !rec.controller;
    if (wasTrigger != rec.trigger) queueExitsFor(slot);  // a trigger pair is not a contact
    // The Bullet object has to go before the shape it points to is freed, and markPending comes
    // last because detach clears the pending mark.
    detach(slot);
    freeShape(rec);
    markPending(slot);
    if (!dispatching_ && !events_.empty()) deliverEvents();
}

void PhysicsWorld::addRigidbody(Rigidbody* rb) {
    // Stores the id and not the pointer: if the component is destroyed before the next flush, the
    // id resolves to null and is skipped.
    pendingRigidbodies_.push_back(rb->id());
    hasPending_ = true;
}

void PhysicsWorld::removeRigidbody(Rigidbody* rb) {
    // Passing true puts the colliders it moved back in the queue, so the next flush attaches them
    // to a body further up or gives each its own object.
    if (Body* body = rb->body_) destroyBody(body, true);
    rb->body_ = nullptr;
    // Triggers that moved with it are followers of their own object now.
    for (auto& rec : colliders_)
        if (rec.inUse && rec.attached == rb) {
            rec.attached = nullptr;
            detach(int(&rec - colliders_.data()));
            markPending(int(&rec - colliders_.data()));
        }
}

void PhysicsWorld::rigidbodyChanged(Rigidbody* rb) {
    Body* body = rb->body_;
    if (!body) return;
    bool kinematic = rb->isKinematic();
    if (kinematic != (body->kind == Kind::Kinematic)) {
        body->kind = kinematic ? Kind::Kinematic : Kind::Dynamic;
        rebuildRigid(body);  // Bullet keeps kinematic and dynamic bodies in different lists
    } else {
        setBodyProperties(body);
    }
}

// Starts at the collider's own object and climbs. A rigid body counts once it has a Body, which is
// why flush creates all waiting bodies before it places colliders.
Rigidbody* PhysicsWorld::nearestBody(const Collider* c) const {
    for (Transform* t = c->transform(); t; t = t->parent())
        for (Rigidbody* rb : t->gameObject()->GetComponents<Rigidbody>())
            if (rb->body_) return rb;
    return nullptr;
}

// Works in three passes: create Bodies for waiting rigid bodies, place waiting colliders, then
// build each touched rigid body once. A body with ten new colliders is thus built a single time
// instead of ten. With nothing waiting it costs one test, so other methods call it freely.
void PhysicsWorld::flush() {
    if (!hasPending_) return;
    hasPending_ = false;
    // Everything outside moving_ is static once its object is built, so the difference is the
    // number of static bodies. From 100 before, the tree is rebuilt when the flush ends with 164
    // or more.
    size_t staticBefore = bodies_.size() - moving_.size();
    std::vector<ObjectId> rigidbodies;
    rigidbodies.swap(pendingRigidbodies_);
    for (ObjectId id : rigidbodies) {
        auto* rb = dynamic_cast<Rigidbody*>(Object::resolve(id));
        // Covers components that were destroyed, already built, or disabled between queueing and
        // now.
        if (!rb || rb->body_ || !rb->isActiveAndEnabled()) continue;
        Body* body = newBody();
        body->kind = rb->isKinematic() ? Kind::Kinematic : Kind::Dynamic;
        body->rb = body->owner = rb;
        body->hasBody = true;
        body->go = rb->gameObject();
        rb->body_ = body;
        body->dirty = true;
        dirtyBodies_.push_back(body);
        adoptColliders(body);
    }
    std::vector<int> slots;
    // Taken after the rigid body loop, because adoptColliders adds slots to this list. Swapping
    // leaves the member empty, so additions made while placing do not disturb the loop; the flags
    // tested below weed out slots that were settled meanwhile.
    slots.swap(pendingColliders_);
    for (int slot : slots)
        if (colliders_[size_t(slot)].inUse && colliders_[size_t(slot)].pending) place(slot);
    std::vector<Body*> dirty;
    dirty.swap(dirtyBodies_);
    for (Body* b : dirty) {
        b->dirty = false;
        rebuildRigid(b);
    }
    if (bodies_.size() - moving_.size() >= staticBefore + kOptimizeAfter) broadphase_->optimize();
}

// Colliders below a new rigid body that it now moves (the nearest body up the tree wins).
void PhysicsWorld::adoptColliders(Body* body) {
    // The result does not depend on creation order. If the outer body comes first it adopts the
    // colliders below an inner one too, and the inner body takes them back when its own turn
    // comes.
    for (Collider* c : body->go->GetComponentsInChildren<Collider>()) {
        if (c->slot_ < 0 || nearestBody(c) != body->rb) continue;
        detach(c->slot_);
        colliders_[size_t(c->slot_)].attached = nullptr;
        markPending(c->slot_);
    }
}

// Decides what carries the collider. A solid one below a rigid body becomes part of that body's
// shape, and its rec.body is filled in later by rebuildRigid. Triggers and controllers, and solids
// with no body above, get an object of their own; an attached trigger still remembers its rigid
// body.
void PhysicsWorld::place(int slot) {
    ColliderRec& rec = colliders_[size_t(slot)];
    rec.pending = false;
    Rigidbody* rb = rec.controller ? nullptr : nearestBody(rec.collider);
    rec.attached = rb;
    if (rb && !rec.trigger) {
        Body* body = rb->body_;
        body->colliders.push_back(slot);
        // The flag keeps the body in the list once, however many colliders join it.
        if (!body->dirty) {
            body->dirty = true;
            dirtyBodies_.push_back(body);
        }
        return;
    }
    createStandalone(slot);
}

// Takes a collider off its Bullet object, without events. A rigid body that keeps other
// colliders is rebuilt at once, as its shape referred to this one's.
void PhysicsWorld::detach(int slot) {
    ColliderRec& rec = colliders_[size_t(slot)];
    Body* body = rec.body;
    rec.body = nullptr;
    // Removes the queue entry too, so a caller that wants the collider placed again must call
    // markPending afterwards.
    if (rec.pending) {
        rec.pending = false;
        std::erase(pendingColliders_, slot);
    }
    if (!body) return;
    if (body->rb) {
        std::erase(body->colliders, slot);
        rebuildRigid(body);
        return;
    }
    destroyBody(body, false);
}

// Bodies are held by unique_ptr, so their addresses stay valid in user pointers and in rb->body_
// while the array grows or is reordered. index is the body's own position and must follow each
// move.
Body* PhysicsWorld::newBody() {
    bodies_.push_back(std::make_unique<Body>());
    Body* b = bodies_.back().get();
    b->index = int(bodies_.size()) - 1;
    return b;
}

// Releases a body in dependency order: out of the world, then the object, then the compound it
// used. Collider shapes stay, as they belong to the records. With keepColliders, those still in
// use are queued for a new home.
void PhysicsWorld::destroyBody(Body* body, bool keepColliders) {
    if (body->object) {
        if (body->rigid)
            world_->removeRigidBody(body->rigid);
        else
            world_->removeCollisionObject(body->object);
        delete body->object;
    }
    delete body->compound;
    for (int slot : body->colliders) {
        ColliderRec& rec = colliders_[size_t(slot)];
        // Skips colliders that have already moved on to another body, whose link must not be cut.
        if (rec.body != body) continue;
        rec.body = nullptr;
        if (keepColliders && rec.inUse) markPending(slot);
    }
    if (body->rb) body->rb->body_ = nullptr;
    if (body->dirty) std::erase(dirtyBodies_, body);
    // Removes by moving the last entry into the gap. With ten entries and movingIndex 2, entry 9
    // goes to 2 and takes that index. It also works when the body is itself the last entry.
    if (body->movingIndex >= 0) {
        Body* last = moving_.back();
        moving_[size_t(body->movingIndex)] = last;
        last->movingIndex = body->movingIndex;
        moving_.pop_back();
    }
    size_t at = size_t(body->index);
    // The same swap for bodies_; the index of the moved record has to be corrected before the pop
    // destroys this one.
    std::swap(bodies_[at], bodies_.back());
    bodies_[at]->index = int(at);
    bodies_.pop_back();  // deletes body
}

// ---------------------------------------------------------------- shapes

void PhysicsWorld::freeShape(ColliderRec& rec) {
    // The shape goes first because a triangle mesh shape reads the index object and the arrays
    // below without owning them.
    delete rec.shape;
    rec.shape = nullptr;
    rec.meshIndex.reset();
    rec.meshVertices.clear();
    rec.meshTriangles.clear();
}

namespace {

// Bullet wants half extents, and each is kept above a minimum so that a flat or zero size still
// makes a solid box. The margin is 0.04 or a fifth of the smallest half extent, whichever is less:
// a half extent of 0.05 gives 0.01.
btCollisionShape* boxShape(Vector3 size) {
    btVector3 half(std::max(size.x * 0.5f, Collider::kMinExtent * 0.5f),
                   std::max(size.y * 0.5f, Collider::kMinExtent * 0.5f),
                   std::max(size.z * 0.5f, Collider::kMinExtent * 0.5f));
    auto* box = new btBoxShape(half);
    // The margin lies inside the box; keep it well below the smallest half extent.
    box->setMargin(std::min(btScalar(0.04), half[half.minAxis()] * 0.2f));
    return box;
}

btCollisionShape* capsuleShape(int axis, float radius, float height) {
    radius = std::max(radius, Collider::kMinExtent);
    // Bullet measures a capsule between the centres of its end caps, the game from tip to tip.
    // Height 2 with radius 0.5 gives a segment of 1; height 0.8 would give -0.2 and is held at 0,
    // which is a sphere.
    float segment = std::max(height - 2 * radius, 0.f);
    if (axis == 0) return new btCapsuleShapeX(radius, segment);
    if (axis == 2) return new btCapsuleShapeZ(radius, segment);
    return new btCapsuleShape(radius, segment);
}

float largest(float a, float b) {
    return a > b ? a : b;
}

}  // namespace

// Makes the shape with the scale baked in, so the Bullet shape itself stays unscaled. Box, sphere
// and capsule use the absolute scale, while a mesh uses the signed one so that a mirrored object
// has a mirrored mesh. Returns null when there is no mesh or it has no vertices; callers must
// handle that.
btCollisionShape* PhysicsWorld::buildShape(ColliderRec& rec, Vector3 scale, bool forceConvex) {
    Collider::Description d = rec.collider->describe();
    Vector3 s = absScale(scale);
    // Kept with its signs, since rebuildRigid compares it with the current scale to decide whether
    // the shape is still good.
    rec.builtScale = scale;
    btCollisionShape* shape = nullptr;
    switch (d.shape) {
        case Collider::Shape::Box:
            shape = boxShape(Vector3::Scale(d.size, s));
            break;
        case Collider::Shape::Sphere:
            // A sphere cannot be stretched, so the largest axis wins: radius 0.5 at scale (1, 2,
            // 3) becomes 1.5.
            shape = new btSphereShape(
                std::max(d.radius * largest(s.x, largest(s.y, s.z)), Collider::kMinExtent));
            break;
        case Collider::Shape::Capsule: {
            int axis = std::clamp(d.direction, 0, 2);
            // The radius follows the larger of the two scales across the axis and the height
            // follows the axis itself. Along Y with radius 0.5, height 2 and scale (1, 2, 3), the
            // radius is 1.5 and the height 4, which leaves a segment of 1.
            float across = axis == 0   ? largest(s.y, s.z)
                           : axis == 1 ? largest(s.x, s.z)
                                       : largest(s.x, s.y);
            shape = capsuleShape(axis, d.radius * across, d.height * s[axis]);
            break;
        }
        case Collider::Shape::Mesh: {
            if (!d.mesh || d.mesh->vertices.empty()) break;
            rec.meshVertices.reserve(d.mesh->vertices.size() * 3);
            for (Vector3 v : d.mesh->vertices) {
                Vector3 w = Vector3::Scale(v, scale);
                rec.meshVertices.insert(rec.meshVertices.end(), {w.x, w.y, w.z});
            }
            int n = int(d.mesh->vertices.size());
            for (size_t i = 0; i + 2 < d.mesh->triangles.size(); i += 3) {
                const int* t = &d.mesh->triangles[i];
                if (t[0] < 0 || t[1] < 0 || t[2] < 0 || t[0] >= n || t[1] >= n || t[2] >= n)
                    continue;  // a broken index; the mesh loader reports those
                rec.meshTriangles.insert(rec.meshTriangles.end(), {t[0], t[1], t[2]});
            }
            // Bullet's triangle mesh shape suits only objects that the solver does not move, so
            // simulated bodies ask for a hull through forceConvex. A mesh without one usable
            // triangle also falls back to the hull of its points.
            if (d.convex || forceConvex || rec.meshTriangles.empty()) {
                auto* hull = new btConvexHullShape(rec.meshVertices.data(), n, 3 * sizeof(float));
                hull->setMargin(0.01f);
                shape = hull;
            } else {
                // The index object keeps pointers into the record's arrays and copies nothing, so
                // these arrays must stay unchanged as long as the shape lives. The hull above
                // copies its points.
                rec.meshIndex = std::make_unique<btTriangleIndexVertexArray>(
                    int(rec.meshTriangles.size() / 3), rec.meshTriangles.data(),
                    3 * int(sizeof(int)), n, rec.meshVertices.data(), 3 * int(sizeof(float)));
                shape = new btBvhTriangleMeshShape(rec.meshIndex.get(), true);
            }
            break;
        }
    }
    // The slot stored here is what childPairWanted later reads to find the collider.
    if (shape) shape->setUserIndex(int(&rec - colliders_.data()));
    rec.shape = shape;
    return shape;
}

// ---------------------------------------------------------------- bodies

namespace {
// Where the Bullet object sits for an object pose. A character controller stays upright.
Pose bulletPose(const Body& body, const Pose& object) {
    if (body.controller) return {object.p + body.frame.p, Quaternion::identity};
    return object * body.frame;
}
}  // namespace

// Gives one collider its own Bullet object: a plain collision object if it is static, otherwise a
// kinematic rigid body that follows the transform. A mesh trigger is built as a hull. If no shape
// can be made, the collider keeps its slot without a body until it changes.
void PhysicsWorld::createStandalone(int slot) {
    ColliderRec& rec = colliders_[size_t(slot)];
    Transform* t = rec.go->transform();
    Vector3 scale = t->lossyScale();
    if (!finite(scale)) scale = Vector3::one;
    bool mesh = rec.collider->describe().shape == Collider::Shape::Mesh;
    if (!buildShape(rec, scale, rec.trigger && mesh)) {
        Log::warning(rec.go->path() + ": MeshCollider has no mesh; it collides with nothing");
        return;
    }
    Body* body = newBody();
    // An object marked static still becomes a follower when a rigid body moves it or when it is a
    // controller, because a static object is left out of moving_ and its pose would not be
    // followed.
    bool isStatic = rec.go->isStatic() && !rec.attached && !rec.controller;
    body->kind = isStatic ? Kind::Static : Kind::Follower;
    body->trigger = rec.trigger;
    body->controller = rec.controller;
    body->hasBody = rec.attached != nullptr;
    body->owner = rec.attached;
    body->go = rec.go;
    body->colliders = {slot};
    // The centre is scaled with its signs, so a mirrored object has its collider on the mirrored
    // side.
    body->frame = {Vector3::Scale(rec.collider->describe().center, scale), Quaternion::identity};
    body->lastScale = scale;
    Pose pose = objectPose(rec.go);
    guardPose(body, pose, scale);
    body->last = pose;

    btTransform bt = toBt(bulletPose(*body, pose));
    if (isStatic) {
        body->object = new btCollisionObject();
        body->object->setCollisionFlags(btCollisionObject::CF_STATIC_OBJECT);
        body->object->setCollisionShape(rec.shape);
        body->object->setWorldTransform(bt);
        body->object->setActivationState(ISLAND_SLEEPING);  // never moves: no box updates
    } else {
        btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, rec.shape);
        ci.m_startWorldTransform = bt;
        body->rigid = new btRigidBody(ci);
        body->object = body->rigid;
        body->rigid->setCollisionFlags(body->rigid->getCollisionFlags() |
                                       btCollisionObject::CF_KINEMATIC_OBJECT);
        // Awake for its first steps, so that it wakes what it was put into; then it sleeps
        // until it moves (settle).
    }
    if (rec.trigger)
        body->object->setCollisionFlags(body->object->getCollisionFlags() |
                                        btCollisionObject::CF_NO_CONTACT_RESPONSE);
    body->object->setFriction(kFriction);
    // Must be set before addToWorld: the broadphase may ask PairFilter about the new object at
    // once, and a null record there refuses the pair.
    body->object->setUserPointer(body);
    rec.body = body;
    rec.child = 0;
    addToWorld(body);
}

// The group and mask of -1 match everything and leave the choice to PairFilter. rebuildRigid comes
// here again for a body already in moving_, and the index test keeps it from being listed twice.
void PhysicsWorld::addToWorld(Body* body) {
    if (body->rigid)
        world_->addRigidBody(body->rigid, -1, -1);
    else
        world_->addCollisionObject(body->object, -1, -1);
    if (body->kind != Kind::Static && body->movingIndex < 0) {
        body->movingIndex = int(moving_.size());
        moving_.push_back(body);
    }
}

namespace {
struct ChildPart {
    int slot;
    btCollisionShape* shape;
    Pose pose;  // relative to the rigid body's object
    float weight;
};

float shapeWeight(const btCollisionShape* s) {
    btVector3 lo, hi;
    s->getAabb(btTransform::getIdentity(), lo, hi);
    btVector3 d = hi - lo;
    return std::max(float(d.x() * d.y() * d.z()), 1e-9f);
}
}  // namespace

// (Re)creates a rigid body's Bullet object from the colliders it moves, keeping its motion.
void PhysicsWorld::rebuildRigid(Body* body) {
    Rigidbody* rb = body->rb;
    btVector3 linear(0, 0, 0), angular(0, 0, 0);
    bool wasAsleep = false;
    if (body->rigid) {
        linear = body->rigid->getLinearVelocity();
        angular = body->rigid->getAngularVelocity();
        wasAsleep = !body->rigid->isActive();
        world_->removeRigidBody(body->rigid);
        delete body->rigid;
        body->rigid = nullptr;
        body->object = nullptr;
    }
    delete body->compound;
    body->compound = nullptr;
    body->kind = rb->isKinematic() ? Kind::Kinematic : Kind::Dynamic;

    Pose bodyPose = objectPose(body->go);
    guardPose(body, bodyPose, Vector3::one);
    // Takes world poses into the rigid body's own space, where the parts have to be expressed.
    Pose toBody = inverse(bodyPose);
    std::vector<ChildPart> parts;
    std::erase_if(body->colliders, [&](int s) { return !colliders_[size_t(s)].inUse; });
    for (int slot : body->colliders) {
        ColliderRec& rec = colliders_[size_t(slot)];
        Transform* t = rec.go->transform();
        Vector3 scale = t->lossyScale();
        bool needsConvex = body->kind == Kind::Dynamic;
        // A shape is kept when the scale is unchanged, which makes adding or removing one collider
        // cheap. A triangle mesh must still be replaced when its body is simulated.
        if (!rec.shape || rec.builtScale != scale ||
            (needsConvex && rec.shape->getShapeType() == TRIANGLE_MESH_SHAPE_PROXYTYPE)) {
            freeShape(rec);
            if (needsConvex && rec.collider->describe().shape == Collider::Shape::Mesh &&
                !rec.collider->describe().convex)
                Log::warning(rec.go->path() +
                             ": a MeshCollider on a moving rigid body must be convex; using its "
                             "convex hull");
            buildShape(rec, scale, needsConvex);
        }
        if (!rec.shape) continue;
        Pose world{t->TransformPoint(rec.collider->describe().center), t->rotation()};
        parts.push_back({slot, rec.shape, toBody * world, shapeWeight(rec.shape)});
    }
    body->colliders.clear();
    for (auto& p : parts) body->colliders.push_back(p.slot);

    // A rigid body without usable colliders still falls and takes forces; PairFilter keeps it out
    // of contacts because its collider list is empty.
    btCollisionShape* shape = emptyShape_.get();
    body->frame = {};
    // One collider needs no compound: its shape is used directly and its offset and rotation go
    // into the frame, which puts the centre of mass at the collider's centre.
    if (parts.size() == 1) {
        shape = parts[0].shape;
        body->frame = parts[0].pose;
    } else if (parts.size() > 1) {
        // The weighted mean of the part centres becomes the object's origin, as Bullet takes the
        // origin for the centre of mass. Parts of weight 1 at x = 0 and weight 3 at x = 4 give x =
        // 3, and the children are then placed at -3 and 1.
        Vector3 com;
        float total = 0;
        for (auto& p : parts) {
            com += p.pose.p * p.weight;
            total += p.weight;
        }
        com /= total;
        body->frame = {com, Quaternion::identity};
        body->compound = new btCompoundShape(false, int(parts.size()));  // few children: no tree
        for (auto& p : parts)
            body->compound->addChildShape(toBt(Pose{p.pose.p - com, p.pose.q}), p.shape);
        shape = body->compound;
    }
    btRigidBody::btRigidBodyConstructionInfo ci(0, nullptr, shape);
    ci.m_startWorldTransform = toBt(bulletPose(*body, bodyPose));
    body->rigid = new btRigidBody(ci);
    body->object = body->rigid;
    body->rigid->setUserPointer(body);
    body->rigid->setFriction(kFriction);
    setBodyProperties(body);
    if (body->kind == Kind::Dynamic) {
        body->rigid->setLinearVelocity(linear);
        body->rigid->setAngularVelocity(angular);
        if (wasAsleep) body->rigid->setActivationState(ISLAND_SLEEPING);
    }
    // child matches the order in which the shapes went into the compound, so a child index from
    // Bullet leads back to its collider through the body's list.
    for (size_t i = 0; i < parts.size(); ++i) {
        ColliderRec& rec = colliders_[size_t(parts[i].slot)];
        rec.body = body;
        rec.child = int(i);
    }
    body->last = bodyPose;
    body->lastScale = body->go->transform()->lossyScale();
    rb->body_ = body;
    addToWorld(body);
}

// Applies the component's settings to the existing Bullet body. Switching between kinematic and
// dynamic on a body already in the world needs rebuildRigid instead, which calls this on a fresh
// one.
void PhysicsWorld::setBodyProperties(Body* body) {
    btRigidBody* r = body->rigid;
    Rigidbody* rb = body->rb;
    int flags = r->getCollisionFlags();
    if (body->kind == Kind::Kinematic) {
        r->setCollisionFlags(flags | btCollisionObject::CF_KINEMATIC_OBJECT);
        r->setMassProps(0, btVector3(0, 0, 0));
        body->quiet = 0;  // awake for its first steps, then asleep until it moves (settle)
        return;
    }
    // Comes before setMassProps on purpose: the flags read above can still hold the static mark of
    // a massless body, and setMassProps clears that mark for a non-zero mass. The other way round,
    // this line would restore it.
    r->setCollisionFlags(flags & ~btCollisionObject::CF_KINEMATIC_OBJECT);
    btVector3 inertia(0, 0, 0);
    float mass = rb->mass();
    // The empty shape cannot work out an inertia, so a solid ball of radius 0.5 is assumed: 0.4 *
    // mass * 0.25 = 0.1 * mass on each axis.
    btCollisionShape* shape = r->getCollisionShape();
    if (shape->getShapeType() == EMPTY_SHAPE_PROXYTYPE)
        inertia.setValue(mass * 0.1f, mass * 0.1f, mass * 0.1f);  // a 0.5 m ball
    else
        shape->calculateLocalInertia(mass, inertia);
    r->setMassProps(mass, inertia);
    r->updateInertiaTensor();
    // Without this flag Bullet would overwrite the body's gravity with the world's, both when the
    // body is added and when world gravity changes, and useGravity would have no effect.
    r->setFlags(r->getFlags() | BT_DISABLE_WORLD_GRAVITY);
    r->setGravity(rb->useGravity() ? toBt(Physics::gravity()) : btVector3(0, 0, 0));
    r->setDamping(0, 0);  // drag is applied with the game's meaning (DynamicsWorld)
    r->setSleepingThresholds(kSleepLinear, kSleepAngular);
    // Bits 2, 4 and 8 freeze movement along X, Y and Z, and bits 16, 32 and 64 freeze rotation
    // about them. A value of 112 stops all rotation; 10 leaves movement along Y alone.
    int c = int(rb->constraints());
    r->setLinearFactor(btVector3(c & 2 ? 0 : 1, c & 4 ? 0 : 1, c & 8 ? 0 : 1));
    r->setAngularFactor(btVector3(c & 16 ? 0 : 1, c & 32 ? 0 : 1, c & 64 ? 0 : 1));
    if (r->getActivationState() == DISABLE_DEACTIVATION) r->forceActivationState(ACTIVE_TAG);
}

void PhysicsWorld::applyGravitySetting() {
    btVector3 g = toBt(Physics::gravity());
    world_->setGravity(g);
    // The bodies opt out of world gravity, so each gets the new value here. They are woken as
    // well, since a sleeping body would otherwise hang where it is.
    for (Body* b : moving_)
        if (b->kind == Kind::Dynamic && b->rigid) {
            b->rigid->setGravity(b->rb->useGravity() ? g : btVector3(0, 0, 0));
            b->rigid->activate();
        }
}

// ---------------------------------------------------------------- ignored pairs

bool PhysicsWorld::ignored(const Collider* a, const Collider* b) const {
    return !ignored_.empty() && a && b && ignored_.count(key(a, b));
}

bool PhysicsWorld::ignored(int slotA, int slotB) const {
    if (ignored_.empty()) return false;
    const ColliderRec& a = colliders_[size_t(slotA)];
    const ColliderRec& b = colliders_[size_t(slotB)];
    return ignored(a.collider, b.collider);
}

// The pair is recorded even when a collider is not in the world yet and takes effect once it is
// placed. The flush makes sure the bodies looked up below are current. Two colliders on one body
// have no pair to refresh.
void PhysicsWorld::ignoreCollision(Collider* a, Collider* b, bool ignore) {
    if (ignore)
        ignored_.insert(key(a, b));
    else
        ignored_.erase(key(a, b));
    flush();
    Body* ba = a->slot_ >= 0 ? colliders_[size_t(a->slot_)].body : nullptr;
    Body* bb = b->slot_ >= 0 ? colliders_[size_t(b->slot_)].body : nullptr;
    if (ba && bb && ba != bb) refreshPairs(ba->object, bb->object);
}

// Drops the pair's contacts and lets the filter decide about it afresh.
void PhysicsWorld::refreshPairs(btCollisionObject* a, btCollisionObject* b) {
    btBroadphaseProxy* pa = a->getBroadphaseHandle();
    btBroadphaseProxy* pb = b->getBroadphaseHandle();
    if (!pa || !pb) return;
    btOverlappingPairCache* cache = broadphase_->getOverlappingPairCache();
    cache->removeOverlappingPair(pa, pb, dispatcher_.get());
    if (TestAabbAgainstAabb2(pa->m_aabbMin, pa->m_aabbMax, pb->m_aabbMin, pb->m_aabbMax))
        cache->addOverlappingPair(pa, pb);
}

// ---------------------------------------------------------------- the step

bool PhysicsWorld::guardPose(Body* body, Pose& pose, Vector3 scale) {
    if (finite(pose.p) && finite(pose.q) && finite(scale)) return true;
    Log::error(body->go->path() +
               ": position, rotation or scale is not a finite number; physics refused it and "
               "kept the last valid pose");
    pose = body->last;
    if (!finite(pose.p) || !finite(pose.q)) pose = {};
    body->go->transform()->SetPositionAndRotation(pose.p, pose.q);
    if (!finite(scale)) body->go->transform()->setLocalScale(Vector3::one);
    return false;
}

// Brings Bullet up to date with the transforms between steps. As stepping_ is false here, pending
// forces stay stored for the next fixedStep.
void PhysicsWorld::syncTransforms() {
    flush();
    for (size_t i = 0; i < moving_.size(); ++i) syncBody(moving_[i]);
}

// Carries one object's pose from the game to Bullet, if it differs from body->last. Followers and
// kinematic bodies are moved so that Bullet sees a motion, while a simulated body is put in its
// new place and keeps its velocity.
void PhysicsWorld::syncBody(Body* body) {
    Transform* t = body->go->transform();
    Pose pose = objectPose(body->go);
    switch (body->kind) {
        case Kind::Static:
            return;
        case Kind::Follower: {
            Vector3 scale = t->lossyScale();
            if (samePose(pose, body->last) && scale == body->lastScale) {
                settle(body);
                return;
            }
            if (!guardPose(body, pose, scale)) scale = body->lastScale;
            if (scale != body->lastScale) {
                // A follower is built from exactly one collider, so the first slot is the right
                // one.
                ColliderRec& rec = colliders_[size_t(body->colliders[0])];
                freeShape(rec);
                bool mesh = rec.collider->describe().shape == Collider::Shape::Mesh;
                if (buildShape(rec, scale, rec.trigger && mesh)) {
                    body->object->setCollisionShape(rec.shape);
                    body->frame.p = Vector3::Scale(rec.collider->describe().center, scale);
                }
                // Recorded even if no shape was made, so the attempt is not repeated on each sync
                // at the same scale.
                body->lastScale = scale;
            }
            moveKinematic(body, pose);
            return;
        }
        case Kind::Kinematic: {
            // The target is left set here, because writeBack uses it after the step to move the
            // transform.
            if (body->moveTarget) pose = body->target;
            if (samePose(pose, body->last)) {
                settle(body);
                return;
            }
            guardPose(body, pose, Vector3::one);
            moveKinematic(body, pose);
            return;
        }
        case Kind::Dynamic: {
            // For a simulated body the target works as a one-time relocation, so it is cleared as
            // soon as it is read.
            if (body->moveTarget) {
                pose = body->target;
                body->moveTarget = false;
            }
            if (!samePose(pose, body->last) && guardPose(body, pose, Vector3::one)) {
                btTransform bt = toBt(bulletPose(*body, pose));
                body->rigid->setWorldTransform(bt);
                // Setting the interpolation pose as well keeps Bullet from seeing the jump as a
                // difference between its two poses.
                body->rigid->setInterpolationWorldTransform(bt);
                body->rigid->activate();
                body->last = pose;
            }
            if (!stepping_) return;  // forces and the contact velocity belong to the step
            applyPendingForces(body);
            // Read after the pending forces, so it includes this step's direct velocity changes,
            // but not gravity or continuous forces, which Bullet integrates inside the step.
            body->preVelocity = toVec(body->rigid->getLinearVelocity());
            return;
        }
    }
}

// A Bullet kinematic object that moves wakes what it touches, so objects that follow their
// transform are awake only while they move: Bullet takes their velocity from the motion, and
// once they have kept still for a few steps (velocity back to zero) they sleep again.
void PhysicsWorld::moveKinematic(Body* body, const Pose& pose) {
    // Only the world transform is set. Bullet derives a kinematic body's velocity from the gap
    // between it and the interpolation transform, so setting both would make the object push with
    // no speed.
    body->last = pose;
    body->quiet = 0;
    body->rigid->forceActivationState(ACTIVE_TAG);
    body->rigid->setWorldTransform(toBt(bulletPose(*body, pose)));
    world_->updateSingleAabb(body->object);
}

void PhysicsWorld::settle(Body* body) {
    constexpr int kQuietSteps = 2;
    // Each sync with an unchanged pose counts once, so quiet goes 1, 2, 3 and the third puts the
    // object to sleep. moveKinematic starts the count again.
    if (body->rigid->getActivationState() != ISLAND_SLEEPING && ++body->quiet > kQuietSteps)
        body->rigid->forceActivationState(ISLAND_SLEEPING);
}

void PhysicsWorld::applyPendingForces(Body* body) {
    Rigidbody& rb = *body->rb;
    btRigidBody* r = body->rigid;
    bool any = false;
    if (rb.deltaV_ != Vector3::zero) {
        // The factor is 0 on frozen axes, so a velocity change cannot get past the constraints.
        r->setLinearVelocity(r->getLinearVelocity() + toBt(rb.deltaV_) * r->getLinearFactor());
        any = true;
    }
    if (rb.deltaW_ != Vector3::zero) {
        r->setAngularVelocity(r->getAngularVelocity() + toBt(rb.deltaW_) * r->getAngularFactor());
        any = true;
    }
    if (rb.torqueImpulse_ != Vector3::zero) {
        r->applyTorqueImpulse(toBt(rb.torqueImpulse_));
        any = true;
    }
    if (rb.force_ != Vector3::zero) {
        r->applyCentralForce(toBt(rb.force_));
        any = true;
    }
    if (rb.torque_ != Vector3::zero) {
        r->applyTorque(toBt(rb.torque_));
        any = true;
    }
    // Cleared so that each request acts in one step only; a lasting push has to be asked for again
    // before every step.
    rb.force_ = rb.torque_ = rb.deltaV_ = rb.deltaW_ = rb.torqueImpulse_ = Vector3::zero;
    if (any) r->activate();
}

// Takes results back to the game. A kinematic body with a target gets its transform moved there
// now that the step is done. A sleeping body is skipped, as its transform already holds the right
// pose.
void PhysicsWorld::writeBack(Body* body) {
    if (body->kind == Kind::Kinematic && body->moveTarget) {
        body->go->transform()->SetPositionAndRotation(body->target.p, body->target.q);
        body->moveTarget = false;
        body->last = objectPose(body->go);
        return;
    }
    if (body->kind != Kind::Dynamic || !body->rigid->isActive()) return;
    Pose bt = toPose(body->rigid->getWorldTransform());
    if (!finite(bt.p) || !finite(bt.q) || !finite(toVec(body->rigid->getLinearVelocity()))) {
        Log::error(body->go->path() +
                   ": the simulation produced a non-finite pose; the body was put back and "
                   "stopped");
        // body->last is the pose from before this step and the transform has not been touched yet,
        // so both sides agree again. The velocities are cleared because they would spoil the pose
        // once more.
        btTransform back = toBt(bulletPose(*body, body->last));
        body->rigid->setWorldTransform(back);
        body->rigid->setInterpolationWorldTransform(back);
        body->rigid->setLinearVelocity(btVector3(0, 0, 0));
        body->rigid->setAngularVelocity(btVector3(0, 0, 0));
        return;
    }
    // Reverses bulletPose: the Bullet pose is object * frame, so multiplying by the inverse frame
    // on the right leaves the object's pose.
    Pose object = bt * inverse(body->frame);
    body->go->transform()->SetPositionAndRotation(object.p, object.q);
    body->last = objectPose(body->go);  // as the transform holds it, for the next comparison
}

void PhysicsWorld::fixedStep() {
    flush();
    // Tells syncBody that a step follows, so it applies the pending forces and records
    // preVelocity.
    stepping_ = true;
    for (size_t i = 0; i < moving_.size(); ++i) syncBody(moving_[i]);
    stepping_ = false;
    // With zero substeps Bullet runs exactly one step of the given length, without its own time
    // accumulator or interpolation, so one call here is one simulation step.
    world_->stepSimulation(Time::fixedDeltaTime, 0, Time::fixedDeltaTime);
    // All poses are written before the events go out, so a handler sees every object where this
    // step left it.
    for (size_t i = 0; i < moving_.size(); ++i) writeBack(moving_[i]);
    collectContacts();
    deliverEvents();
}

// Brings the controller's Bullet object to its new place at once instead of at the next step.
// Before its first flush the controller has no body, and the call does nothing.
void PhysicsWorld::controllerMoved(CharacterController* cc) {
    if (cc->slot_ < 0) return;
    Body* body = colliders_[size_t(cc->slot_)].body;
    if (body) syncBody(body);
}

}  // namespace engine
