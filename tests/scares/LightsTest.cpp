// The unsteady lights: flicker phases within their range with a new brightness each time, the
// lamp models swapped with the light, and a drifting light that never rises above its start.
#include <algorithm>
#include <set>
#include <vector>

#include "ScaresTest.h"
#include "platform/render/Light.h"
#include "scares/FlickeringLamps.h"
#include "scares/LightAnimation.h"

using namespace engine;
using scarestest::ScaresTest;

namespace {

// Ticks a runtime in 1 ms frames and samples the lights after each tick, so that phases as short
// as ten frames can be measured. Each light is set up on an inactive object and switched on once
// its fields are filled. Brightness is judged by range over 3 s of game time, while the lamp
// models and the glass are compared with the light in the same frame.
class Lights : public ScaresTest {
protected:
    Lights() : ScaresTest(1.0 / 1000) {}  // fine frames: phases are as short as 10 ms
};

TEST_F(Lights, AFlickeringLampChangesEvery10To100MsWithANewBrightnessEachTime) {
    GameObject* go = object("Lamp", false);
    auto* light = go->AddComponent<Light>();
    auto* lamp = go->AddComponent<LightFlicker>();
    lamp->Lamp = object("Lit");
    lamp->LampOFF = object("Unlit");
    go->SetActive(true);
    // The lamp must come up lit: were it dark after the first tick, a phase of one frame, 1 ms,
    // would be recorded and miss the 10 ms floor.
    bool lit = true;
    double since = Time::time;
    std::vector<double> phases;
    std::set<float> brightness;
    for (int frame = 0; frame < 3000; ++frame) {
        rt.tick();
        if (light->enabled() != lit) {
            phases.push_back(Time::time - since);
            since = Time::time;
            lit = light->enabled();
        }
        if (lit) brightness.insert(light->intensity);
        ASSERT_EQ(lamp->Lamp->activeSelf(), lit);
        ASSERT_EQ(lamp->LampOFF->activeSelf(), !lit);
    }
    ASSERT_GE(phases.size(), 30u);  // 3 s: 30 to 300 changes
    ASSERT_LE(phases.size(), 300u);
    for (double p : phases) {
        EXPECT_GE(p, 0.01 - 1e-6);
        // A change shows only at the end of a frame, so a phase may read up to 1 ms long; half a
        // frame more covers rounding.
        EXPECT_LE(p, 0.1 + 0.0015);
    }
    // Every second phase is lit, so 60 changes bring about 30 values. The earlier check for 30
    // phases also keeps this unsigned subtraction from wrapping.
    EXPECT_GE(brightness.size(), phases.size() / 2 - 1);
    EXPECT_GE(*brightness.begin(), 0.0f);
    EXPECT_LE(*brightness.rbegin(), 1.0f);
}

TEST_F(Lights, ADriftingLightStaysBelowItsStartAndItsGlassFollowsIt) {
    struct Case {
        bool glass;
    } cases[] = {{false}, {true}};
    for (const Case& c : cases) {
        GameObject* go = object("Drift", false);
        auto* light = go->AddComponent<Light>();
        light->intensity = 1.5f;
        auto* drift = go->AddComponent<LightAnimation>();
        std::unique_ptr<Material> glassMaterial;
        MeshRenderer* glass = nullptr;
        if (c.glass) {
            glass = object("Glass")->AddComponent<MeshRenderer>();
            glassMaterial = Material::Create(Shader::Find("Standard"));
            glassMaterial->SetColor("_EmissionColor", Color(1, 0.5f, 0, 1));
            glass->setSharedMaterial(glassMaterial.get());
            drift->EmissiveObjects.emplace_back(glass);
        }
        go->SetActive(true);
        float low = 10, high = 0;
        for (int frame = 0; frame < 3000; ++frame) {
            rt.tick();
            low = std::min(low, light->intensity);
            high = std::max(high, light->intensity);
            if (glass) {
                // The glass shows its starting green of 0.5 times the light's gamma value; scaling
                // last frame's colour instead would compound and drift away from this.
                const float g = ColorSpace::LinearToGammaSpace(light->intensity);
                EXPECT_NEAR(glass->material()->GetColor("_EmissionColor").g, 0.5f * g, 1e-4f);
            }
        }
        EXPECT_EQ(drift->objectsAdded, c.glass);
        EXPECT_LE(high, 1.5f);
        EXPECT_GE(low, 1.3f - 1e-4f);
        EXPECT_LT(low, 1.45f);  // it does drift
        Destroy(go);
        rt.tick();
    }
}

}  // namespace
