// Drawing a room of 2,000 lit objects in rows under 8 lights, one of them a shadow-casting sun, at
// 1280x720 in a window on a private X server with Mesa's software renderer: frames per second
// with and without the shadow pass, with every third object a sphere (24 x 16 segments, so about
// 300,000 vertices a pass) or all cubes, and at the lowest quality level (half resolution).
// Skips where no X server can be started.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <vector>

#include "../tests/platform/gl/VirtualDisplay.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/render/Render.h"

namespace {
using namespace engine;

constexpr int kWidth = 1280, kHeight = 720;
constexpr int kColumns = 50, kRows = 40;  // 2,000 objects

// The repository's content folder, for the 2D painter's font.
std::string contentDir() {
    return (std::filesystem::path(__FILE__).parent_path().parent_path() / "content").string();
}

void buildRoom(std::vector<std::unique_ptr<Material>>& materials, bool spheres) {
    auto* cam = GameObject::Create("Camera")->AddComponent<Camera>();
    cam->transform()->setPosition({0, 12, -20});
    cam->transform()->setEulerAngles({30, 0, 0});
    cam->farClipPlane = 200;
    const Color tints[] = {Color::red, Color::green, Color::white, Color::yellow};
    for (const Color& c : tints) {
        materials.push_back(Material::Create(Shader::Find("Diffuse")));
        materials.back()->setColor(c);
    }
    auto* floor = GameObject::Create("Floor");
    floor->transform()->setLocalScale({10, 1, 10});
    floor->AddComponent<MeshFilter>()->sharedMesh = Mesh::primitive(PrimitiveType::Plane);
    floor->AddComponent<MeshRenderer>()->setSharedMaterial(materials[2].get());
    for (int i = 0; i < kColumns * kRows; ++i) {
        auto* go = GameObject::Create("Prop");
        float x = float(i % kColumns) - kColumns * 0.5f, z = float(i / kColumns) * 1.2f;
        go->transform()->setPosition({x * 1.2f, 0.4f, z});
        go->transform()->setLocalScale({0.6f, 0.8f, 0.6f});
        auto kind = spheres && i % 3 == 0 ? PrimitiveType::Sphere : PrimitiveType::Cube;
        go->AddComponent<MeshFilter>()->sharedMesh = Mesh::primitive(kind);
        go->AddComponent<MeshRenderer>()->setSharedMaterial(materials[size_t(i) % 4].get());
    }
    auto* sun = GameObject::Create("Sun")->AddComponent<Light>();
    sun->lightType = LightType::Directional;
    sun->shadows = LightShadows::Hard;
    sun->transform()->setEulerAngles({50, 30, 0});
    for (int i = 0; i < 7; ++i) {
        auto* lamp = GameObject::Create("Lamp")->AddComponent<Light>();
        lamp->range = 12;
        lamp->color = tints[size_t(i) % 4];
        lamp->transform()->setPosition({float(i - 3) * 8, 3, float(i % 3) * 12});
    }
}

// level: the quality level; shadows: whether the sun casts; spheres: every third object one.
void BM_RenderRoom(benchmark::State& state) {
    VirtualDisplay display("1280x720x24");
    if (!display.available()) {
        state.SkipWithError("no Xvfb: nothing to draw on");
        return;
    }
    Window window;
    WindowOptions wo;
    wo.width = kWidth;
    wo.height = kHeight;
    std::string error;
    if (!window.open(wo, error)) {
        state.SkipWithError(error.c_str());
        return;
    }
    Runtime rt;
    Screen::setDisplay(kWidth, kHeight);
    gl::SceneRenderer renderer;
    gl::RenderTarget screen;
    if (!renderer.init(contentDir(), error) || !screen.ensure(kWidth, kHeight)) {
        state.SkipWithError(error.c_str());
        return;
    }
    std::vector<std::unique_ptr<Material>> materials;
    buildRoom(materials, state.range(2) != 0);
    QualitySettings::SetQualityLevel(int(state.range(0)));
    if (!state.range(1)) QualitySettings::shadowDistance = 0;
    rt.tick(1.0 / 60);
    for (auto _ : state) {
        renderer.render(screen.framebuffer(), kWidth, kHeight, 0);
        window.present(screen.framebuffer(), kWidth, kHeight);
    }
    const gl::FrameStats& s = renderer.stats();
    state.counters["fps"] =
        benchmark::Counter(double(state.iterations()), benchmark::Counter::kIsRate);
    state.counters["objects"] = s.objects;
    state.counters["draws"] = s.drawCalls;
    state.counters["culled"] = s.culled;
}
BENCHMARK(BM_RenderRoom)
    ->ArgNames({"level", "shadows", "spheres"})
    ->Args({5, 1, 1})
    ->Args({5, 0, 1})
    ->Args({5, 1, 0})
    ->Args({5, 0, 0})
    ->Args({0, 0, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(3);

}  // namespace
