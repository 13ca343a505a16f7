// Component lookups made every frame, on the player as the level kit builds it: the view's
// GetComponentInParent<FirstPersonController>() and <TouchLook>() through the registered type
// chain, against the same walk made with dynamic_cast (how lookups were made before).
//
// Read BM_LookupInParent's "ratio" counter: type chain over dynamic_cast.
#include <benchmark/benchmark.h>

#include <chrono>

#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"
#include "platform/fps/FirstPersonController.h"
#include "platform/fps/PlayerCamera.h"
#include "platform/fps/PlayerEventHandler.h"
#include "platform/fps/PlayerInput.h"
#include "platform/fps/TouchLook.h"
#include "platform/physics/CharacterController.h"
#include "platform/render/Camera.h"

namespace {
using namespace engine;

// The view object of the level kit's player, under the player.
PlayerCamera* buildPlayer() {
    GameObject* player = GameObject::Create("Player");
    player->AddComponent<CharacterController>();
    player->AddComponent<PlayerInput>();
    player->AddComponent<TouchLook>();
    player->AddComponent<PlayerEventHandler>();
    player->AddComponent<FirstPersonController>();
    GameObject* view = GameObject::Create("Camera", player);
    view->AddComponent<Camera>();
    auto* cam = view->AddComponent<PlayerCamera>();
    view->AddComponent<AudioListener>();
    view->AddComponent<MobileBloomEffect>();
    view->AddComponent<OptimizedBloomEffect>();
    view->AddComponent<ColorGlowEffect>();
    view->AddComponent<NoiseScratchesEffect>();
    return cam;
}

template <class T>
T* inParentByDynamicCast(const Component* from) {
    for (Transform* t = from->transform(); t; t = t->parent())
        for (auto& c : t->gameObject()->components())
            if (auto* found = dynamic_cast<T*>(c.get())) return found;
    return nullptr;
}

void BM_LookupInParent(benchmark::State& state) {
    Log::setPrintEnabled(false);
    Runtime rt;
    PlayerCamera* cam = buildPlayer();
    using Clock = std::chrono::steady_clock;
    Clock::duration chain{}, cast{};
    constexpr int kRounds = 1000;
    for (auto _ : state) {
        auto t0 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            benchmark::DoNotOptimize(cam->GetComponentInParent<FirstPersonController>());
            benchmark::DoNotOptimize(cam->GetComponentInParent<TouchLook>());
        }
        auto t1 = Clock::now();
        for (int i = 0; i < kRounds; ++i) {
            benchmark::DoNotOptimize(inParentByDynamicCast<FirstPersonController>(cam));
            benchmark::DoNotOptimize(inParentByDynamicCast<TouchLook>(cam));
        }
        auto t2 = Clock::now();
        chain += t1 - t0;
        cast += t2 - t1;
    }
    double lookups = double(state.iterations()) * kRounds * 2;
    auto ns = [&](Clock::duration d) { return std::chrono::duration<double>(d).count() * 1e9; };
    state.counters["chain_ns"] = ns(chain) / lookups;
    state.counters["dynamic_cast_ns"] = ns(cast) / lookups;
    state.counters["ratio"] = ns(chain) / ns(cast);
}
BENCHMARK(BM_LookupInParent)->Unit(benchmark::kMicrosecond);

}  // namespace
