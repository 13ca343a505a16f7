// Physics costs. Ray casts through the wrapper against the same casts made on Bullet directly
// (the same world, the plain ClosestRayResultCallback), over 10,000 static boxes; and what
// 1,000 trigger volumes add to a fixed step with 1,000 moving bodies.
//
// Read BM_RaycastWrapperOverBullet's "ratio" counter (target: at most 1.2), and the difference
// between BM_StepWithTriggerVolumes and BM_StepWithoutTriggerVolumes (target: under 1 ms).
#include <benchmark/benchmark.h>

#include <chrono>
#include <vector>

#include "platform/core/Engine.h"
#include "platform/physics/Physics.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"

namespace {
using namespace engine;

constexpr int kRays = 1024;
constexpr float kRayLength = 60;

struct Rays {
    std::vector<Vector3> origins, directions;
};

// 100 x 100 static boxes, 2 m apart, of random heights; rays from above at random slants.
Rays buildBoxField() {
    RandomF::InitState(7);
    for (int i = 0; i < 100; ++i)
        for (int j = 0; j < 100; ++j) {
            GameObject* go = GameObject::Create("box");
            float h = RandomF::Range(0.5f, 3.f);
            go->transform()->setPosition({i * 2.f - 100, h / 2, j * 2.f - 100});
            go->setStatic(true);
            go->AddComponent<BoxCollider>()->setSize({1, h, 1});
        }
    Rays r;
    for (int k = 0; k < kRays; ++k) {
        r.origins.push_back({RandomF::Range(-100.f, 100.f), 5, RandomF::Range(-100.f, 100.f)});
        r.directions.push_back(Vector3{RandomF::Range(-1.f, 1.f), -RandomF::Range(0.1f, 1.f),
                                       RandomF::Range(-1.f, 1.f)}
                                   .normalized());
    }
    Physics::SyncTransforms();  // builds the world before anything is timed
    RaycastHit hit;
    Physics::Raycast(r.origins[0], r.directions[0], hit);  // grows the traversal stack once
    return r;
}

double seconds(std::chrono::steady_clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

void BM_RaycastWrapper(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    Rays rays = buildBoxField();
    RaycastHit hit;
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(
            Physics::Raycast(rays.origins[size_t(k)], rays.directions[size_t(k)], hit, kRayLength));
        k = (k + 1) % kRays;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastWrapper);

void BM_RaycastBulletDirect(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    Rays rays = buildBoxField();
    PhysicsWorld& world = *PhysicsWorld::current();
    float distance = 0;
    int k = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(world.rawRaycast(
            rays.origins[size_t(k)], rays.directions[size_t(k)], kRayLength, distance));
        k = (k + 1) % kRays;
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_RaycastBulletDirect);

// Both kinds of cast in turn on one world, so that the ratio compares like with like; also
// checks that they agree on every hit and counts Bullet's allocations per cast.
void BM_RaycastWrapperOverBullet(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    Rays rays = buildBoxField();
    PhysicsWorld& world = *PhysicsWorld::current();
    using Clock = std::chrono::steady_clock;
    Clock::duration wrapper{}, bullet{};
    uint64_t allocations = 0;
    for (auto _ : state) {
        RaycastHit hit;
        float distance = 0;
        uint64_t before = phys::bulletAllocations();
        auto t0 = Clock::now();
        for (int k = 0; k < kRays; ++k)
            benchmark::DoNotOptimize(Physics::Raycast(rays.origins[size_t(k)],
                                                      rays.directions[size_t(k)], hit, kRayLength));
        auto t1 = Clock::now();
        allocations += phys::bulletAllocations() - before;
        for (int k = 0; k < kRays; ++k)
            benchmark::DoNotOptimize(world.rawRaycast(
                rays.origins[size_t(k)], rays.directions[size_t(k)], kRayLength, distance));
        auto t2 = Clock::now();
        wrapper += t1 - t0;
        bullet += t2 - t1;
    }
    for (int k = 0; k < kRays; ++k) {
        RaycastHit hit;
        float distance = 0;
        bool a =
            Physics::Raycast(rays.origins[size_t(k)], rays.directions[size_t(k)], hit, kRayLength);
        bool b = world.rawRaycast(rays.origins[size_t(k)], rays.directions[size_t(k)], kRayLength,
                                  distance);
        // Bullet's convex ray cast stops a few millimetres short of a box (it iterates to a
        // tolerance), which along a ray that grazes the face can be several centimetres; the
        // wrapper's box test is exact.
        if (a != b || (a && std::fabs(hit.distance - distance) > 0.1f)) {
            state.SkipWithError("the wrapper and Bullet disagree about a hit");
            return;
        }
    }
    double casts = double(state.iterations()) * kRays;
    state.counters["wrapper_ns"] = seconds(wrapper) / casts * 1e9;
    state.counters["bullet_ns"] = seconds(bullet) / casts * 1e9;
    state.counters["ratio"] = seconds(wrapper) / seconds(bullet);
    state.counters["bullet_allocs_per_cast"] = double(allocations) / casts;
}
BENCHMARK(BM_RaycastWrapperOverBullet)->Unit(benchmark::kMillisecond);

// ---- trigger bookkeeping

class EnterCounter : public Behaviour {
public:
    static inline long events = 0;
    void OnTriggerEnter(Collider*) override { ++events; }
    void OnTriggerStay(Collider*) override { ++events; }
    void OnTriggerExit(Collider*) override { ++events; }
    ENGINE_REFLECT(EnterCounter)
};

// 1,000 bodies drifting across a 50 x 40 m field; with volumes, 1,000 trigger boxes tile it so
// that bodies keep entering and leaving them.
void stepField(benchmark::State& state, bool volumes) {
    Log::setPrintEnabled(false);
    Runtime rt(RuntimeOptions{0.02, 1});
    RandomF::InitState(11);
    if (volumes)
        for (int i = 0; i < 50; ++i)
            for (int j = 0; j < 20; ++j) {
                GameObject* go = GameObject::Create("volume");
                go->transform()->setPosition({i * 1.f, 0, j * 2.f});
                go->setStatic(true);
                auto* box = go->AddComponent<BoxCollider>();
                box->setSize({0.6f, 1, 1.2f});
                box->setIsTrigger(true);
                go->AddComponent<EnterCounter>();
            }
    for (int k = 0; k < 1000; ++k) {
        GameObject* go = GameObject::Create("body");
        go->transform()->setPosition({RandomF::Range(0.f, 10.f), 0, RandomF::Range(0.f, 38.f)});
        go->AddComponent<SphereCollider>()->setRadius(0.2f);
        auto* rb = go->AddComponent<Rigidbody>();
        rb->setUseGravity(false);
        rb->setVelocity({RandomF::Range(0.5f, 2.f), 0, 0});
    }
    rt.tick();
    rt.tick();
    EnterCounter::events = 0;
    for (auto _ : state) rt.tick();  // one fixed step per frame
    state.counters["events_per_step"] = double(EnterCounter::events) / double(state.iterations());
}

void BM_StepWithTriggerVolumes(benchmark::State& state) {
    stepField(state, true);
}
void BM_StepWithoutTriggerVolumes(benchmark::State& state) {
    stepField(state, false);
}
BENCHMARK(BM_StepWithTriggerVolumes)->Iterations(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StepWithoutTriggerVolumes)->Iterations(1000)->Unit(benchmark::kMillisecond);

}  // namespace

// ---- contacts no one hears of

class HitCounter : public Behaviour {
public:
    static inline long events = 0;
    void OnCollisionEnter(const Collision&) override { ++events; }
    void OnCollisionStay(const Collision&) override { ++events; }
    ENGINE_REFLECT(HitCounter)
};

// 1,024 crates resting on a floor, each a rigid body with an object of a few components:
// with range(0) set every crate hears its contact, else none does (contacts are then not
// gathered, as before they were, and delivered to no one).
void BM_StepRestingCrates(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt(RuntimeOptions{0.02, 1});
    GameObject* floor = GameObject::Create("floor");
    floor->transform()->setPosition({0, -0.5f, 0});
    floor->setStatic(true);
    floor->AddComponent<BoxCollider>()->setSize({100, 1, 100});
    for (int i = 0; i < 32; ++i)
        for (int j = 0; j < 32; ++j) {
            GameObject* go = GameObject::Create("crate");
            go->transform()->setPosition({i * 1.5f - 24, 0.5f, j * 1.5f - 24});
            go->AddComponent<BoxCollider>();
            go->AddComponent<Rigidbody>();
            if (state.range(0)) go->AddComponent<HitCounter>();
        }
    for (int i = 0; i < 50; ++i) rt.tick();  // settled: every crate touches the floor
    HitCounter::events = 0;
    for (auto _ : state) rt.tick();  // one fixed step per frame
    state.counters["events_per_step"] = double(HitCounter::events) / double(state.iterations());
}
BENCHMARK(BM_StepRestingCrates)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
