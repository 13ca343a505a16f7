// A pile: N rigid spheres started at one point, every pair touching at first. Bullet itself
// keeps a manifold per touching pair, so the cost grows with the pairs; the wrapper must add
// little on top. The same pile runs through the wrapper (every sphere listens for collisions,
// so every pair's events are made) and on a plain Bullet world, for one second of game time.
//
// Read BM_PileWrapperOverBullet's "time_ratio" and "heap_ratio" counters (target: at most 1.2
// each; "heap" is the peak of the bytes in use during the run).
#include <malloc.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <vector>

#include <benchmark/benchmark.h>
#include <btBulletDynamicsCommon.h>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/Rigidbody.h"

namespace {
using namespace engine;

constexpr int kSteps = 50;  // of 0.02 s

size_t heapInUse() {
    return mallinfo2().uordblks;
}

class Bumps : public Behaviour {
public:
    static inline long events = 0;
    void OnCollisionEnter(const Collision& c) override { events += long(c.contacts.size()); }
    void OnCollisionStay(const Collision& c) override { events += long(c.contacts.size()); }
    ENGINE_REFLECT(Bumps)
};

struct Cost {
    double seconds = 0;
    size_t peakBytes = 0;
};

Cost pileThroughWrapper(int n) {
    size_t base = heapInUse(), peak = 0;
    auto t0 = std::chrono::steady_clock::now();
    {
        Runtime rt(RuntimeOptions{0.02, 1});
        GameObject* floor = GameObject::Create("floor");
        floor->setStatic(true);
        floor->transform()->setPosition({0, -1, 0});
        floor->AddComponent<BoxCollider>()->setSize({100, 1, 100});
        for (int i = 0; i < n; ++i) {
            GameObject* go = GameObject::Create("ball");
            go->AddComponent<SphereCollider>()->setRadius(0.5f);
            go->AddComponent<Rigidbody>();
            go->AddComponent<Bumps>();
        }
        for (int s = 0; s < kSteps; ++s) {
            rt.tick();
            peak = std::max(peak, heapInUse());
        }
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
            peak - base};
}

Cost pileOnBullet(int n) {
    size_t base = heapInUse(), peak = 0;
    auto t0 = std::chrono::steady_clock::now();
    {
        btDefaultCollisionConfiguration config;
        btCollisionDispatcher dispatcher(&config);
        btDbvtBroadphase broadphase;
        btSequentialImpulseConstraintSolver solver;
        btDiscreteDynamicsWorld world(&dispatcher, &broadphase, &solver, &config);
        world.setGravity({0, -9.81f, 0});
        btBoxShape floorShape({50, 0.5f, 50});
        btRigidBody floor(0, nullptr, &floorShape);
        floor.getWorldTransform().setOrigin({0, -1, 0});
        world.addRigidBody(&floor);
        btSphereShape ball(0.5f);
        btVector3 inertia;
        ball.calculateLocalInertia(1, inertia);
        std::vector<std::unique_ptr<btRigidBody>> bodies;
        for (int i = 0; i < n; ++i) {
            bodies.push_back(std::make_unique<btRigidBody>(1, nullptr, &ball, inertia));
            world.addRigidBody(bodies.back().get());
        }
        for (int s = 0; s < kSteps; ++s) {
            world.stepSimulation(0.02f, 0, 0.02f);
            peak = std::max(peak, heapInUse());
        }
        for (auto& b : bodies) world.removeRigidBody(b.get());
        world.removeRigidBody(&floor);
    }
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - t0).count(),
            peak - base};
}

void BM_PileWrapperOverBullet(benchmark::State& state) {
    Log::setPrintEnabled(false);
    int n = int(state.range(0));
    Cost wrapper, bullet;
    for (auto _ : state) {
        wrapper = pileThroughWrapper(n);
        bullet = pileOnBullet(n);
    }
    state.counters["wrapper_s"] = wrapper.seconds;
    state.counters["bullet_s"] = bullet.seconds;
    state.counters["time_ratio"] = wrapper.seconds / bullet.seconds;
    state.counters["wrapper_MB"] = double(wrapper.peakBytes) / 1e6;
    state.counters["bullet_MB"] = double(bullet.peakBytes) / 1e6;
    state.counters["heap_ratio"] = double(wrapper.peakBytes) / double(bullet.peakBytes);
}
BENCHMARK(BM_PileWrapperOverBullet)->Arg(500)->Arg(1000)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
