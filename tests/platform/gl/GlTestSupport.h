/*
 * Runs the renderer on small scenes and turns the frame into numbers a test can compare. The
 * display, window, renderer and target are static and made once per suite, while the runtime,
 * materials and pixel buffer belong to a single test. A test places a camera and objects through
 * the helpers, calls draw(), then samples with pixel() or pixelAt(), which read the buffer draw()
 * filled. Screen and target must share one size, or projected points and pixels no longer match.
 */
#pragma once
// A hidden window on a private X server, with the renderer drawing a world built in code into an
// off-screen picture whose pixels the test reads. Tests skip where no X server can be started.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "VirtualDisplay.h"
#include "platform/app/Window.h"
#include "platform/core/Engine.h"
#include "platform/gl/RenderTarget.h"
#include "platform/gl/SceneRenderer.h"
#include "platform/render/Render.h"

namespace gltest {

struct Rgb {
    int r = 0, g = 0, b = 0;
};

// The largest single-channel difference decides, not the sum: (250, 5, 5) against (255, 0, 0)
// differs by 5 and passes at the default 8, while one channel 9 levels off fails.
inline ::testing::AssertionResult near(Rgb got, Rgb want, int tolerance = 8) {
    int d =
        std::max({std::abs(got.r - want.r), std::abs(got.g - want.g), std::abs(got.b - want.b)});
    if (d <= tolerance) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure()
           << "pixel (" << got.r << ", " << got.g << ", " << got.b << ") is not (" << want.r << ", "
           << want.g << ", " << want.b << ")";
}

class GlScene : public ::testing::Test {
protected:
    static constexpr int kWidth = 160, kHeight = 120;

    // Stops at the first stage that fails and leaves ready_ false, so SetUp() skips the tests.
    // Pointers to later stages stay null, which delete accepts in the teardown.
    static void SetUpTestSuite() {
        display_ = new VirtualDisplay();
        if (!display_->available()) return;
        window_ = new engine::Window();
        engine::WindowOptions o;
        o.width = kWidth;
        o.height = kHeight;
        o.hidden = true;
        std::string error;
        if (!window_->open(o, error)) return;
        renderer_ = new engine::gl::SceneRenderer();
        target_ = new engine::gl::RenderTarget();
        ready_ = renderer_->init(LOWLIGHT_SOURCE_DIR "/content", error) &&
                 target_->ensure(kWidth, kHeight);
    }
    // Deletes in reverse order of creation, so the target and renderer go while the window with
    // their GL context still exists. The statics are cleared because another suite on this fixture
    // shares them.
    static void TearDownTestSuite() {
        delete target_;
        delete renderer_;
        delete window_;
        delete display_;
        target_ = nullptr, renderer_ = nullptr, window_ = nullptr, display_ = nullptr;
        ready_ = false;
    }

    void SetUp() override {
        if (!ready_) GTEST_SKIP() << "no X server with OpenGL 3.3 could be started";
        engine::Screen::setDisplay(kWidth, kHeight);
        engine::RenderSettings::ambientLight = engine::Color::black;
    }

    // A camera at `position` looking along +z, clearing to `background`.
    engine::Camera* camera(engine::Vector3 position, engine::Color background) {
        auto* cam = engine::GameObject::Create("Camera")->AddComponent<engine::Camera>();
        cam->transform()->setPosition(position);
        cam->clearFlags = engine::CameraClearFlags::SolidColor;
        cam->backgroundColor = background;
        return cam;
    }

    // materials_ owns the result, so the pointer holds until the test ends; growing the vector
    // moves the unique_ptrs, not the materials.
    engine::Material* material(const char* shader, engine::Color colour) {
        materials_.push_back(engine::Material::Create(engine::Shader::Find(shader)));
        engine::Material* m = materials_.back().get();
        if (m->HasProperty("_Color")) m->setColor(colour);
        return m;
    }

    engine::GameObject* object(engine::Mesh* mesh, engine::Material* m, engine::Vector3 position,
                               engine::Vector3 scale = engine::Vector3::one) {
        engine::GameObject* go = engine::GameObject::Create("Thing");
        go->transform()->setPosition(position);
        go->transform()->setLocalScale(scale);
        go->AddComponent<engine::MeshFilter>()->sharedMesh = mesh;
        go->AddComponent<engine::MeshRenderer>()->setSharedMaterial(m);
        return go;
    }

    engine::Light* light(engine::LightType type, engine::Vector3 position, engine::Vector3 euler) {
        engine::GameObject* go = engine::GameObject::Create("Light");
        go->transform()->setPosition(position);
        go->transform()->setEulerAngles(euler);
        auto* l = go->AddComponent<engine::Light>();
        l->lightType = type;
        return l;
    }

    // Draws one frame and reads it.
    void draw() {
        renderer_->render(target_->framebuffer(), kWidth, kHeight, 0);
        engine::gl::readPixels(target_->framebuffer(), kWidth, kHeight, pixels_);
    }
    // x, y from the bottom-left, as screen points run.
    Rgb pixel(int x, int y) const {
        // The buffer holds the top row first, so y is flipped: pixel(10, 100) reads row 19, at
        // byte (19 * 160 + 10) * 4 = 12200. x must lie in 0 to 159 and y in 0 to 119, and draw()
        // must have run.
        size_t i = (size_t(kHeight - 1 - y) * kWidth + size_t(x)) * 4;
        return {pixels_[i], pixels_[i + 1], pixels_[i + 2]};
    }
    Rgb pixelAt(const engine::Camera& cam, engine::Vector3 world) const {
        engine::Vector3 s = cam.WorldToScreenPoint(world);
        return pixel(int(s.x), int(s.y));
    }
    static int brightness(Rgb c) { return c.r + c.g + c.b; }

    engine::Runtime rt;
    std::vector<std::unique_ptr<engine::Material>> materials_;
    std::vector<uint8_t> pixels_;

    static inline VirtualDisplay* display_ = nullptr;
    static inline engine::Window* window_ = nullptr;
    static inline engine::gl::SceneRenderer* renderer_ = nullptr;
    static inline engine::gl::RenderTarget* target_ = nullptr;
    static inline bool ready_ = false;
};

}  // namespace gltest
