/*
 * Lets a test build a small scene, run the engine over it and compare what happened with a list of
 * expected lines. The builders place objects and colliders, steps() advances the runtime, and the
 * engine then calls the hooks of each attached Probe, which append to static lists. Because those
 * lists are shared, events of different objects stand in the order in which they were heard. They
 * also outlive a test, so the fixture empties them before the next one begins.
 */
#pragma once
// Shared by the physics tests: a runtime per test, quick builders for objects with colliders,
// and a probe behaviour that writes down every physics event it receives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/CharacterController.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace phystest {

using Strings = std::vector<std::string>;

// Records "<own object>.<event>:<other object>" lines into a shared journal.
class Probe : public engine::Behaviour {
public:
    static inline Strings journal;
    // This list and the two below grow together, one entry per collision call, so an index means
    // the same call in each. The journal does not line up with them, since trigger and pointer
    // events go there too.
    static inline std::vector<engine::Collision> collisions;  // copies, contacts dropped
    static inline std::vector<float> impulses;                // |impulse| of each collision call
    static inline std::vector<engine::ContactPoint> firstContacts;  // of each collision call

    void note(const char* what, const engine::Collider* other) {
        journal.push_back(gameObject()->name() + "." + what + ":" +
                          (other ? other->gameObject()->name() : "?"));
    }
    void noteCollision(const char* what, const engine::Collision& c) {
        note(what, c.collider);
        impulses.push_back(c.impulse.magnitude());
        engine::Collision copy = c;
        // The copy stays in the list after the hook returns, so it is kept without its contacts;
        // the first one is saved by value below.
        copy.contacts = {};
        collisions.push_back(copy);
        // A call without contacts still adds a default entry, which keeps the indexes in step.
        firstContacts.push_back(c.contacts.empty() ? engine::ContactPoint{} : c.contacts[0]);
    }
    void OnTriggerEnter(engine::Collider* o) override { note("enter", o); }
    void OnTriggerStay(engine::Collider* o) override { note("stay", o); }
    void OnTriggerExit(engine::Collider* o) override { note("exit", o); }
    void OnCollisionEnter(const engine::Collision& c) override { noteCollision("hit", c); }
    void OnCollisionExit(const engine::Collision& c) override { noteCollision("apart", c); }
    // Pointer events have no other party, so the line ends with the event, as in "ball.down".
    void OnPointerDown() override { journal.push_back(gameObject()->name() + ".down"); }
    void OnPointerUp() override { journal.push_back(gameObject()->name() + ".up"); }
    void OnPointerClick() override { journal.push_back(gameObject()->name() + ".click"); }
    void OnPointerEnter() override { journal.push_back(gameObject()->name() + ".over"); }
    void OnPointerExit() override { journal.push_back(gameObject()->name() + ".out"); }
    ENGINE_REFLECT(Probe)
};

class PhysicsTest : public ::testing::Test {
protected:
    // The member rt is built before this body runs, so a derived fixture's constructor can already
    // place objects and tick.
    PhysicsTest() {
        Probe::journal.clear();
        Probe::collisions.clear();
        Probe::impulses.clear();
        Probe::firstContacts.clear();
        engine::Layers::reset();
    }

    // The position is set after parenting and is in world space: a child at {1, 0, 5} under a
    // parent at {0, 0, 5} sits 1 m to its side.
    engine::GameObject* object(const std::string& name, engine::Vector3 at = {},
                               engine::GameObject* parent = nullptr) {
        engine::GameObject* go = engine::GameObject::Create(name, parent);
        go->transform()->setPosition(at);
        return go;
    }
    engine::BoxCollider* box(const std::string& name, engine::Vector3 at,
                             engine::Vector3 size = engine::Vector3::one, bool trigger = false) {
        engine::GameObject* go = object(name, at);
        auto* c = go->AddComponent<engine::BoxCollider>();
        c->setSize(size);
        c->setIsTrigger(trigger);
        return c;
    }
    engine::SphereCollider* ball(const std::string& name, engine::Vector3 at, float radius = 0.5f,
                                 bool trigger = false) {
        engine::GameObject* go = object(name, at);
        auto* c = go->AddComponent<engine::SphereCollider>();
        c->setRadius(radius);
        c->setIsTrigger(trigger);
        return c;
    }
    // A body without gravity, so that it moves only as the test says.
    engine::Rigidbody* body(engine::Collider* c, bool gravity = false) {
        auto* rb = c->gameObject()->AddComponent<engine::Rigidbody>();
        rb->setUseGravity(gravity);
        return rb;
    }
    // Returns its argument, so that a builder call can be wrapped and its collider still used.
    template <class T>
    T* probe(T* c) {
        c->gameObject()->template AddComponent<Probe>();
        return c;
    }
    // Each tick is 0.02 s, so steps(50) runs one second.
    void steps(int n) {
        for (int i = 0; i < n; ++i) rt.tick(0.02);
    }
    // Leaves the journal empty, so the next call returns just what came after this one. The
    // collision lists are not touched.
    Strings take() { return std::exchange(Probe::journal, {}); }

    engine::Runtime rt{engine::RuntimeOptions{0.02, 1}};
};

}  // namespace phystest
