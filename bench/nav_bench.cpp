// Navigation on a 100 m x 100 m level with 500 box obstacles: building the mesh, one frame of
// 200 walking agents, and path queries through NavMesh against the same Detour calls made
// directly on the same mesh (the wrapper's overhead).
#include <benchmark/benchmark.h>
#include <recastnavigation/DetourNavMesh.h>
#include <recastnavigation/DetourNavMeshQuery.h>

#include <random>

#include "platform/core/Engine.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/Collider.h"

namespace {
using namespace engine;

constexpr float kSide = 100;  // [m]
constexpr int kObstacles = 500;

void buildLevel() {
    GameObject* ground = GameObject::Create("ground");
    ground->transform()->setPosition({0, -0.5f, 0});
    ground->AddComponent<BoxCollider>()->setSize({kSide, 1, kSide});
    ground->setStatic(true);
    std::mt19937 rng(7);
    std::uniform_real_distribution<float> place(-kSide / 2 + 2, kSide / 2 - 2), size(0.5f, 3),
        turn(0, 90), tall(0.3f, 3);
    for (int i = 0; i < kObstacles; ++i) {
        GameObject* box = GameObject::Create("box");
        float h = tall(rng);
        box->transform()->setPosition({place(rng), h / 2, place(rng)});
        box->transform()->setRotation(Quaternion::Euler(0, turn(rng), 0));
        box->AddComponent<BoxCollider>()->setSize({size(rng), h, size(rng)});
        box->setStatic(true);
    }
}

// Random points on the mesh, `minApart` metres from their partner (pairs: 0-1, 2-3, ...).
std::vector<Vector3> meshPoints(int count, float minApart, uint32_t seed) {
    std::mt19937 rng(seed);
    std::uniform_real_distribution<float> place(-kSide / 2 + 1, kSide / 2 - 1);
    std::vector<Vector3> out;
    while (int(out.size()) < count) {
        NavMeshHit hit;
        if (!NavMesh::SamplePosition({place(rng), 0, place(rng)}, hit, 1, NavMesh::AllAreas))
            continue;
        if (out.size() % 2 == 1 && Vector3::Distance(out.back(), hit.position) < minApart) continue;
        out.push_back(hit.position);
    }
    return out;
}

// Start and goal pairs on opposite sides of a 24 m square at the centre.
std::vector<Vector3> crowdPoints(int count) {
    std::mt19937 rng(3);
    std::uniform_real_distribution<float> place(-12, 12);
    std::vector<Vector3> out;
    while (int(out.size()) < count) {
        NavMeshHit a, b;
        Vector3 p{place(rng), 0, place(rng)};
        if (!NavMesh::SamplePosition(p, a, 1, NavMesh::AllAreas) ||
            !NavMesh::SamplePosition(-p, b, 1, NavMesh::AllAreas))
            continue;
        out.push_back(a.position);
        out.push_back(b.position);
    }
    return out;
}

struct Level {
    Level() {
        Log::setPrintEnabled(false);
        buildLevel();
        NavMesh::Build();
    }
    Runtime rt{RuntimeOptions{1.0 / 60, 1}};
};

void BM_BuildMesh100m500Obstacles(benchmark::State& state) {
    Level level;
    for (auto _ : state) NavMesh::Build();
    NavMeshStats s = NavMesh::stats();
    state.counters["tiles"] = s.tiles;
    state.counters["polygons"] = s.polygons;
}
BENCHMARK(BM_BuildMesh100m500Obstacles)->Unit(benchmark::kMillisecond)->Iterations(10);

// One navigation phase with 200 agents walking; an agent that arrives is sent back again, so
// re-planning is part of the cost, as it is in a game. Arg 0: spread over the level, 60 m
// walks; arg 1: a crowd, everyone within 12 m of the centre and avoiding the others.
void BM_Update200Agents(benchmark::State& state) {
    Level level;
    constexpr int kAgents = 200;
    bool crowd = state.range(0) == 1;
    std::vector<Vector3> points =
        crowd ? crowdPoints(kAgents * 2) : meshPoints(kAgents * 2, 60, 11);
    std::vector<NavMeshAgent*> agents;
    for (int i = 0; i < kAgents; ++i) {
        GameObject* go = GameObject::Create("agent");
        go->transform()->setPosition(points[size_t(i) * 2]);
        auto* a = go->AddComponent<NavMeshAgent>();
        a->radius = 0.3f;
        agents.push_back(a);
    }
    nav::World* world = nav::World::current();
    Time::deltaTime = 1.f / 60;
    for (int i = 0; i < kAgents; ++i) agents[size_t(i)]->SetDestination(points[size_t(i) * 2 + 1]);
    for (int f = 0; f < 30; ++f) world->navigate();  // every path planned, everyone walking
    int frame = 0;
    for (auto _ : state) {
        world->navigate();
        if (++frame % 30 == 0)
            for (int i = 0; i < kAgents; ++i)
                if (!agents[size_t(i)]->hasPath() && !agents[size_t(i)]->pathPending())
                    agents[size_t(i)]->SetDestination(points[size_t(i) * 2 + (frame / 30) % 2]);
    }
    int moving = 0;
    for (NavMeshAgent* a : agents) moving += a->velocity().sqrMagnitude() > 0.01f;
    state.counters["moving"] = moving;
}
BENCHMARK(BM_Update200Agents)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

constexpr int kPairs = 256;

void BM_PathThroughNavMesh(benchmark::State& state) {
    Level level;
    std::vector<Vector3> points = meshPoints(kPairs * 2, 60, 5);
    NavMeshPath path;
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        NavMesh::CalculatePath(points[i], points[i + 1], NavMesh::AllAreas, path);
        corners += path.corners().size();
        i = (i + 2) % points.size();
    }
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["corners"] = double(corners) / double(state.iterations());
}
BENCHMARK(BM_PathThroughNavMesh)->Unit(benchmark::kMicrosecond);

// The same work straight on Detour: two nearest-polygon searches, A*, string pulling.
void BM_PathRawDetour(benchmark::State& state) {
    Level level;
    std::vector<Vector3> points = meshPoints(kPairs * 2, 60, 5);
    nav::MeshData* mesh = nav::World::current()->mesh();
    dtNavMeshQuery* query = dtAllocNavMeshQuery();
    query->init(mesh->mesh, 16384);
    dtQueryFilter filter;
    const float ext[3] = {1, 2, 1};
    std::vector<dtPolyRef> polys(1024);
    std::vector<float> straight(2050 * 3);
    size_t i = 0, corners = 0;
    for (auto _ : state) {
        dtPolyRef a = 0, b = 0;
        float pa[3], pb[3];
        query->findNearestPoly(&points[i].x, ext, &filter, &a, pa);
        query->findNearestPoly(&points[i + 1].x, ext, &filter, &b, pb);
        int n = 0, m = 0;
        query->findPath(a, b, pa, pb, &filter, polys.data(), &n, 1024);
        query->findStraightPath(pa, pb, polys.data(), n, straight.data(), nullptr, nullptr, &m,
                                2050);
        corners += size_t(m);
        benchmark::DoNotOptimize(straight.data());
        i = (i + 2) % points.size();
    }
    dtFreeNavMeshQuery(query);
    state.SetItemsProcessed(int64_t(state.iterations()));
    state.counters["corners"] = double(corners) / double(state.iterations());
}
BENCHMARK(BM_PathRawDetour)->Unit(benchmark::kMicrosecond);

}  // namespace
