#pragma once
// Shared by the navigation tests: a runtime per test with the default build settings, and
// builders for floors, walls, links and agents.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Engine.h"
#include "platform/nav/NavMesh.h"
#include "platform/nav/NavMeshAgent.h"
#include "platform/nav/OffMeshLink.h"
#include "platform/physics/Collider.h"

namespace navtest {

using engine::GameObject;
using engine::NavMesh;
using engine::NavMeshAgent;
using engine::NavMeshPath;
using engine::NavMeshPathStatus;
using engine::Vector3;

inline float pathLength(const NavMeshPath& p) {
    float d = 0;
    for (size_t i = 1; i < p.corners().size(); ++i)
        d += Vector3::Distance(p.corners()[i - 1], p.corners()[i]);
    return d;
}

inline float flatDistance(Vector3 a, Vector3 b) {
    return Vector3::Distance({a.x, 0, a.z}, {b.x, 0, b.z});
}

class NavTest : public ::testing::Test {
protected:
    NavTest() { NavMesh::setBuildSettings({}); }

    // A static box whose top face is at `top`, centred on (x, z).
    GameObject* block(const std::string& name, Vector3 centre, Vector3 size) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(centre);
        go->AddComponent<engine::BoxCollider>()->setSize(size);
        go->setStatic(true);
        return go;
    }
    // Floor slab with its walking surface at y = 0.
    GameObject* floor(const std::string& name, float x0, float x1, float z0, float z1) {
        return block(name, {(x0 + x1) / 2, -0.5f, (z0 + z1) / 2}, {x1 - x0, 1, z1 - z0});
    }
    // A 3 m high wall standing on the floor.
    GameObject* wall(const std::string& name, float x0, float x1, float z0, float z1) {
        return block(name, {(x0 + x1) / 2, 1.5f, (z0 + z1) / 2}, {x1 - x0, 3, z1 - z0});
    }
    engine::OffMeshLink* link(Vector3 from, Vector3 to) {
        GameObject* a = GameObject::Create("linkStart");
        a->transform()->setPosition(from);
        GameObject* b = GameObject::Create("linkEnd");
        b->transform()->setPosition(to);
        auto* l = GameObject::Create("link")->AddComponent<engine::OffMeshLink>();
        l->startTransform = a->transform();
        l->endTransform = b->transform();
        return l;
    }
    NavMeshAgent* agent(const std::string& name, Vector3 at) {
        GameObject* go = GameObject::Create(name);
        go->transform()->setPosition(at);
        return go->AddComponent<NavMeshAgent>();
    }
    void openFloor() {
        floor("floor", -10, 10, -10, 10);
        NavMesh::Build();
    }
    // Two 9 x 10 m islands with a 2 m gap between x = -1 and x = 1.
    void islands() {
        floor("west", -10, -1, -5, 5);
        floor("east", 1, 10, -5, 5);
    }
    // Runs frames until `done` holds or `seconds` have passed; true when it held.
    template <class F>
    bool runUntil(F&& done, double seconds) {
        for (double t = 0; t < seconds; t += rt.frameTime()) {
            rt.tick();
            if (done()) return true;
        }
        return false;
    }

    engine::Runtime rt{engine::RuntimeOptions{1.0 / 60, 1}};
};

class OpenFloor : public NavTest {
protected:
    OpenFloor() { openFloor(); }
};

// A 20 x 20 m floor with a wall across its middle from z = -6 to z = 4: the short way from
// one side to the other passes the wall's +z end.
class WalledFloor : public NavTest {
protected:
    WalledFloor() {
        floor("floor", -10, 10, -10, 10);
        wall("wall", -0.25f, 0.25f, -6, 4);
        NavMesh::Build();
    }
};

}  // namespace navtest
