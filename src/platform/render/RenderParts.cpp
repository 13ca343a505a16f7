// Registration of the render module's plain components, and its part of the frame loop.
#include "platform/core/Runtime.h"
#include "platform/render/OcclusionPortal.h"
#include "platform/render/RenderInternal.h"
#include "platform/render/RenderSettings.h"
#include "platform/render/TextMesh.h"

namespace engine {

namespace {

class RenderSubsystem final : public Subsystem {
public:
    // A new runtime starts from the default settings.
    RenderSubsystem() {
        RenderSettings::Reset();
        QualitySettings::reset();
    }
    const char* name() const override { return "render"; }
    // By the first frame the content folder is known: its quality file applies.
    void beginFrame() override { QualitySettings::ensureLoaded(); }
    void animate() override {
        float dt = Time::deltaTime;
        particleSystems().forEach([dt](ParticleSystem* p) { p->simulate(dt); });
    }
};
ENGINE_SUBSYSTEM(RenderSubsystem)

}  // namespace

}  // namespace engine
