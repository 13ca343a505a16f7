// 50 monsters of the Monster template patrolling the monster test room with all four senses
// and their off-mesh jumps: one whole frame of the room with them, against the same room with
// none (the difference is their logic, navigation and sensor queries). The player stands in
// the room behind the partition, where patrols pass in and out of sight.
#include <benchmark/benchmark.h>

#include "monster/MonsterAI.h"
#include "platform/core/Engine.h"
#include "platform/fps/PlayerDamageHandler.h"
#include "platform/nav/NavMesh.h"
#include "platform/scene/Content.h"
#include "platform/scene/SceneLoader.h"
#include "platform/scene/SceneManager.h"

namespace {
using namespace engine;

constexpr int kMonsters = 50;

void room(benchmark::State& state, int monsters) {
    Log::setPrintEnabled(false);
    {
        Runtime rt({.fixedFrameTime = 1.0 / 60, .seed = 3});
        std::vector<std::string> errors;
        if (!openContent(LOWLIGHT_SOURCE_DIR "/content", errors) ||
            !SceneManager::LoadSceneNow("test/monster")) {
            state.SkipWithError("the monster room does not load");
            return;
        }
        rt.tick();
        GameObject* first = GameObject::Find("Monster");
        // Immortal and out of their grip, so that the run never ends in the death scene.
        auto* health = GameObject::Find("Player")->GetComponent<PlayerDamageHandler>();
        health->maxHealth = health->health = 1e9f;
        GameObject::Find("Monster/Grip")->SetActive(false);
        for (int i = 1; i < monsters; ++i) {
            NavMeshHit hit;
            Vector3 p{-9 + 18 * float(i % 7) / 6, 0, 1 + 8 * float(i / 7) / 7};
            if (NavMesh::SamplePosition(p, hit, 3, NavMesh::AllAreas))
                Instantiate(first, hit.position, Quaternion::identity);
        }
        if (monsters == 0) Destroy(first);
        rt.runFor(2);  // past the first paths and pauses
        for (auto _ : state) rt.tick();
        state.counters["monsters"] = double(FindObjectsOfType<AI::MonsterAI>().size());
    }
    Prefabs::clear();
    AI::Waypoint::Drop();
}

void BM_MonsterRoom_Empty(benchmark::State& state) {
    room(state, 0);
}
void BM_MonsterRoom_50Monsters(benchmark::State& state) {
    room(state, kMonsters);
}
BENCHMARK(BM_MonsterRoom_Empty)->Unit(benchmark::kMicrosecond)->MinTime(2);
BENCHMARK(BM_MonsterRoom_50Monsters)->Unit(benchmark::kMicrosecond)->MinTime(2);

}  // namespace
