// Trigger and collision events: after each step the touching collider pairs are read from
// Bullet's contact manifolds and compared with the previous step's, and the differences go to
// the behaviours of both objects.
//
// Pairs are pairs of colliders, not of objects: a body with two colliders inside one trigger
// volume makes two enters, one per collider, each naming its own collider, and one exit each.
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include <btBulletDynamicsCommon.h>

namespace engine {

using namespace phys;

namespace {

// Solid contacts count while the surfaces are at most this far apart [m]; Bullet keeps
// points a little before and after touching.
constexpr float kTouching = 0.01f;

uint64_t makePair(int a, int b) {
    uint32_t lo = uint32_t(std::min(a, b)), hi = uint32_t(std::max(a, b));
    return (uint64_t(lo) << 32) | hi;
}
int first(uint64_t p) {
    return int(p >> 32);
}
int second(uint64_t p) {
    return int(p & 0xffffffffu);
}

Body* bodyOf(const btCollisionObject* o) {
    return static_cast<Body*>(o->getUserPointer());
}

Vector3 velocityOf(const Body* b) {
    if (!b || !b->rigid) return Vector3::zero;
    if (b->kind == Kind::Dynamic) return b->preVelocity;
    return toVec(b->rigid->getLinearVelocity());  // kinematic: this step's motion
}

void sortUnique(std::vector<uint64_t>& v) {
    std::sort(v.begin(), v.end());
    v.erase(std::unique(v.begin(), v.end()), v.end());
}

// Whether a behaviour that receives the collider's events overrides one of the hooks: on the
// collider's object, or on its rigid body's. Pairs that no one hears of are not gathered.
bool heard(const ColliderRec& r, unsigned hooks) {
    unsigned h = r.go ? r.go->componentHooks() : 0;
    if (r.attached && r.attached->gameObject()) h |= r.attached->gameObject()->componentHooks();
    return h & hooks;
}

// The collider's object and, when its rigid body sits on another object, that object too.
template <class F>
void notify(Collider* self, Rigidbody* attached, F&& hook) {
    forEachBehaviour(self->gameObject(), hook);
    if (attached && attached->gameObject() != self->gameObject())
        forEachBehaviour(attached->gameObject(), hook);
}

}  // namespace

// The collider pairs one manifold shows touching, into touches_.
void PhysicsWorld::readManifold(const btPersistentManifold& m, Body& a, Body& b) {
    for (int j = 0; j < m.getNumContacts(); ++j) {
        const btManifoldPoint& pt = m.getContactPoint(j);
        int sa = a.colliderAt(pt.m_index0), sb = b.colliderAt(pt.m_index1);
        if (pt.getDistance() > kTouching || sa < 0 || sb < 0) continue;
        if (!heard(colliders_[size_t(sa)], kHookCollision) &&
            !heard(colliders_[size_t(sb)], kHookCollision))
            continue;
        Vector3 normal = toVec(pt.m_normalWorldOnB);  // from b towards a
        bool aFirst = sa < sb;
        Vector3 mid = toVec((pt.getPositionWorldOnA() + pt.getPositionWorldOnB()) * 0.5f);
        touches_.push_back({makePair(sa, sb), mid, aFirst ? normal : -normal,
                            float(pt.getDistance()), float(pt.getAppliedImpulse()),
                            aFirst ? &a : &b, aFirst ? &b : &a});
    }
}

// Trigger pairs: every broadphase pair with a trigger on one side is tested as it stands now.
void PhysicsWorld::collectTriggerPairs() {
    nextTriggerPairs_.clear();
    btBroadphasePairArray& pairs =
        broadphase_->getOverlappingPairCache()->getOverlappingPairArray();
    for (int i = 0; i < pairs.size(); ++i) {
        const btBroadphaseProxy* p0 = pairs[i].m_pProxy0;
        const btBroadphaseProxy* p1 = pairs[i].m_pProxy1;
        Body* a = bodyOf(static_cast<btCollisionObject*>(p0->m_clientObject));
        Body* b = bodyOf(static_cast<btCollisionObject*>(p1->m_clientObject));
        if (!a || !b || !(a->trigger || b->trigger)) continue;
        // The cache lets go of pairs lazily: their boxes may have parted already.
        if (!TestAabbAgainstAabb2(p0->m_aabbMin, p0->m_aabbMax, p1->m_aabbMin, p1->m_aabbMax))
            continue;
        if (a->trigger)
            testTriggerPair(*a, *b);
        else
            testTriggerPair(*b, *a);
    }
    sortUnique(nextTriggerPairs_);
}

// A trigger is always a single collider; the other side may be a rigid body of several.
void PhysicsWorld::testTriggerPair(Body& trigger, Body& other) {
    int ts = trigger.colliders[0];
    bool triggerHeard = heard(colliders_[size_t(ts)], kHookTrigger);
    auto unheard = [&](int os) {
        return !triggerHeard && !heard(colliders_[size_t(os)], kHookTrigger);
    };
    const btCollisionShape* tshape = trigger.object->getCollisionShape();
    const btTransform& tt = trigger.object->getWorldTransform();
    if (!other.compound) {
        if (other.colliders.empty()) return;  // a rigid body with only triggers of its own
        if (unheard(other.colliders[0])) return;
        if (shapesOverlap(tshape, tt, other.object->getCollisionShape(),
                          other.object->getWorldTransform(), other.object))
            nextTriggerPairs_.push_back(makePair(ts, other.colliders[0]));
        return;
    }
    const btTransform& ot = other.object->getWorldTransform();
    for (int i = 0; i < other.compound->getNumChildShapes(); ++i) {
        int os = other.colliders[size_t(i)];
        if (ignored(ts, os) || unheard(os)) continue;
        if (shapesOverlap(tshape, tt, other.compound->getChildShape(i),
                          ot * other.compound->getChildTransform(i), other.object))
            nextTriggerPairs_.push_back(makePair(ts, os));
    }
}

void PhysicsWorld::collectContacts() {
    collectTriggerPairs();
    touches_.clear();
    int n = dispatcher_->getNumManifolds();
    for (int i = 0; i < n; ++i) {
        btPersistentManifold* m = dispatcher_->getManifoldByIndexInternal(i);
        if (!m->getNumContacts()) continue;
        Body* a = bodyOf(m->getBody0());
        Body* b = bodyOf(m->getBody1());
        if (a && b) readManifold(*m, *a, *b);
    }
    // std::sort, not stable_sort: the latter takes a scratch buffer from the heap every step.
    std::sort(touches_.begin(), touches_.end(),
              [](const Contact& x, const Contact& y) { return x.pair < y.pair; });
    nextTouchPairs_.clear();
    for (const Contact& t : touches_)
        if (nextTouchPairs_.empty() || nextTouchPairs_.back() != t.pair)
            nextTouchPairs_.push_back(t.pair);

    // Exits, then enters, then stays, so that a body moving from one volume into the next
    // leaves the first before it enters the second.
    queueDiff(triggerPairs_, nextTriggerPairs_, true);
    queueDiff(touchPairs_, nextTouchPairs_, false);

    auto count = [&](const std::vector<Pair>& pairs, int delta) {
        for (Pair p : pairs) {
            colliders_[size_t(first(p))].pairs += delta;
            colliders_[size_t(second(p))].pairs += delta;
        }
    };
    count(triggerPairs_, -1);
    count(touchPairs_, -1);
    triggerPairs_.swap(nextTriggerPairs_);
    touchPairs_.swap(nextTouchPairs_);
    count(triggerPairs_, 1);
    count(touchPairs_, 1);
}

// Appends the events between two sorted pair lists: exits first, enters, then stays.
void PhysicsWorld::queueDiff(const std::vector<Pair>& before, const std::vector<Pair>& after,
                             bool trigger) {
    auto push = [&](Event::Type type, Pair p, size_t touchAt) {
        const ColliderRec& A = colliders_[size_t(first(p))];
        const ColliderRec& B = colliders_[size_t(second(p))];
        if (!A.collider || !B.collider) return;
        Event& e = events_.emplace_back(type, A, B, false);
        if (trigger || type == Event::Exit) return;
        size_t end = touchAt;
        while (end < touches_.size() && touches_[end].pair == p) ++end;
        for (size_t k = touchAt; k < end; ++k)
            e.impulse += touches_[k].normalOnB * touches_[k].impulse;
        e.touchBegin = uint32_t(touchAt);
        e.touchCount = uint32_t(end - touchAt);
        e.relativeVelocity = velocityOf(touches_[touchAt].a) - velocityOf(touches_[touchAt].b);
    };
    Event::Type exitT = trigger ? Event::TriggerExit : Event::Exit;
    Event::Type enterT = trigger ? Event::TriggerEnter : Event::Enter;
    Event::Type stayT = trigger ? Event::TriggerStay : Event::Stay;
    // Three walks over the two sorted lists: exits, enters, stays.
    for (int pass = 0; pass < 3; ++pass) {
        size_t i = 0, j = 0, touch = 0;
        auto touchOf = [&](Pair p) {
            while (touch < touches_.size() && touches_[touch].pair < p) ++touch;
            return touch;
        };
        while (i < before.size() || j < after.size()) {
            bool takeBefore = j == after.size() || (i < before.size() && before[i] < after[j]);
            bool takeAfter = i == before.size() || (j < after.size() && after[j] < before[i]);
            if (takeBefore) {
                if (pass == 0) push(exitT, before[i], 0);
                ++i;
            } else if (takeAfter) {
                if (pass == 1) push(enterT, after[j], trigger ? 0 : touchOf(after[j]));
                ++j;
            } else {
                if (pass == 2) push(stayT, after[j], trigger ? 0 : touchOf(after[j]));
                ++i;
                ++j;
            }
        }
    }
}

// A collider leaves the world: the colliders it was touching get their exit now (or, during
// the event phase, after the events already queued).
void PhysicsWorld::queueExitsFor(int slot) {
    ColliderRec& rec = colliders_[size_t(slot)];
    if (rec.pairs == 0) return;
    auto drop = [&](std::vector<Pair>& pairs, Event::Type type) {
        std::erase_if(pairs, [&](Pair p) {
            if (first(p) != slot && second(p) != slot) return false;
            ColliderRec& other = colliders_[size_t(first(p) == slot ? second(p) : first(p))];
            --other.pairs;
            if (rec.collider && other.collider) events_.emplace_back(type, other, rec, true);
            return true;
        });
    };
    drop(triggerPairs_, Event::TriggerExit);
    drop(touchPairs_, Event::Exit);
    rec.pairs = 0;
}

void PhysicsWorld::deliverEvents() {
    if (dispatching_) return;  // the running loop picks up what was appended
    dispatching_ = true;
    for (size_t i = 0; i < events_.size(); ++i) {
        Event e = events_[i];  // a copy: hooks may append to events_
        deliver(e, false);
        if (!e.oneSided) deliver(e, true);
    }
    events_.clear();
    dispatching_ = false;
}

// One side of an event: the first collider's, or with `flipped` the second's.
void PhysicsWorld::deliver(const Event& e, bool flipped) {
    auto* self = static_cast<Collider*>(Object::resolve(flipped ? e.otherId : e.selfId));
    auto* other = static_cast<Collider*>(Object::resolve(flipped ? e.selfId : e.otherId));
    if (!self || !other) return;
    bool selfIn = self->slot_ >= 0, otherIn = other->slot_ >= 0;
    bool stay = e.type == Event::TriggerStay || e.type == Event::Stay;
    // Whoever left the world gets nothing more; a stay needs both still there.
    if (!selfIn || (stay && !otherIn)) return;
    const ColliderRec& rec = colliders_[size_t(self->slot_)];
    if (!heard(rec, e.type <= Event::TriggerExit ? kHookTrigger : kHookCollision)) return;
    Rigidbody* attached = rec.attached;
    Collision c;
    c.collider = other;
    c.relativeVelocity = flipped ? -e.relativeVelocity : e.relativeVelocity;
    c.impulse = flipped ? -e.impulse : e.impulse;
    if (e.touchCount) {
        // Each side sees the points from its own side; touches_ holds them as the first.
        contacts_.clear();
        for (uint32_t k = 0; k < e.touchCount; ++k) {
            const Contact& t = touches_[e.touchBegin + k];
            contacts_.push_back(
                {t.point, flipped ? -t.normalOnB : t.normalOnB, t.distance, self, other});
        }
        c.contacts = {contacts_.data(), e.touchCount};
    }
    switch (e.type) {
        case Event::TriggerEnter:
            notify(self, attached, [&](Behaviour* b) { b->OnTriggerEnter(other); });
            break;
        case Event::TriggerStay:
            notify(self, attached, [&](Behaviour* b) { b->OnTriggerStay(other); });
            break;
        case Event::TriggerExit:
            notify(self, attached, [&](Behaviour* b) { b->OnTriggerExit(other); });
            break;
        case Event::Enter:
            notify(self, attached, [&](Behaviour* b) { b->OnCollisionEnter(c); });
            break;
        case Event::Stay:
            notify(self, attached, [&](Behaviour* b) { b->OnCollisionStay(c); });
            break;
        case Event::Exit:
            notify(self, attached, [&](Behaviour* b) { b->OnCollisionExit(c); });
            break;
    }
}

}  // namespace engine
