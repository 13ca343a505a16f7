// Camera image effects: the renderer finds the enabled ones on a camera, in component order,
// and level data knows each by name with its settings.
#include <gtest/gtest.h>

#include "platform/core/Engine.h"
#include "platform/effects/Effects.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

TEST(ImageEffects, EnabledEffectsOnTheCameraInComponentOrder) {
    Runtime rt;
    GameObject* eye = GameObject::Create("PlayerCamera");
    auto* cam = eye->AddComponent<Camera>();
    auto* tv = eye->AddComponent<ArcadeTVEffect>();
    auto* night = eye->AddComponent<NightVisionEffect>();
    auto* noise = eye->AddComponent<TVNoiseEffect>();
    night->setEnabled(false);
    EXPECT_EQ(ImageEffect::on(cam), (std::vector<ImageEffect*>{tv, noise}));
    night->setEnabled(true);
    tv->setEnabled(false);
    EXPECT_EQ(ImageEffect::on(cam), (std::vector<ImageEffect*>{night, noise}));
    EXPECT_TRUE(ImageEffect::on(nullptr).empty());
}

TEST(ImageEffects, EveryEffectIsALevelDataComponentThatCanBeSwitched) {
    const char* names[] = {
        "ArcadeTVEffect",       "NightVisionEffect", "TVNoiseEffect",        "DrunkVisionEffect",
        "BlurEffect",           "MobileBloomEffect", "OptimizedBloomEffect", "ColorGlowEffect",
        "NoiseScratchesEffect", "VHSEffect"};
    Runtime rt;
    GameObject* eye = GameObject::Create("Eye");
    for (const char* n : names) {
        const TypeInfo* t = Registry::find(n);
        ASSERT_NE(t, nullptr) << n;
        ASSERT_NE(t->create, nullptr) << n;
        EXPECT_FALSE(t->fields.empty()) << n;  // the settings of its look
        Component* c = eye->AddComponent(*t);
        ASSERT_TRUE(callOperation(c, "enabled", OpArg(false))) << n;
        EXPECT_FALSE(static_cast<Behaviour*>(c)->enabled()) << n;
    }
    EXPECT_EQ(Registry::find("ImageEffect")->create, nullptr);  // the base is not one
}

}  // namespace
