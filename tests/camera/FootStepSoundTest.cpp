// Footsteps: the clips follow the tag of the ground under the player, and stop with the keys.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "camera/FootStepSound.h"
#include "platform/core/Engine.h"
#include "platform/input/Input.h"
#include "platform/physics/Collider.h"

using namespace engine;

namespace {

const char* const kTags[] = {"Metal", "Tree", "Grass", "Dirt", "Water"};
constexpr float kPatchSpacing = 10;  // [m] between the ground patches along x
// The clip lists in kTags order.
std::vector<Ref<AudioClip>> FootStepSound::*const kLists[] = {
    &FootStepSound::clipsMetal, &FootStepSound::clipsTree, &FootStepSound::clipsGrass,
    &FootStepSound::clipsDirt, &FootStepSound::clipsWater};

class Footsteps : public ::testing::Test {
protected:
    Runtime rt;
    std::vector<std::unique_ptr<AudioClip>> clips;  // one 0.1 s step per tag, in kTags order
    GameObject* feet = nullptr;
    AudioSource* source = nullptr;
    FootStepSound* steps = nullptr;

    void SetUp() override {
        Input::reset();
        // Patch i lies under x = i * 10; the last one, "Untagged", is no known surface.
        for (int i = 0; i <= 5; ++i) {
            GameObject* patch = GameObject::Create("patch");
            patch->setTag(i < 5 ? kTags[i] : "Untagged");
            patch->transform()->setPosition({i * kPatchSpacing, 0, 0});
            patch->AddComponent<BoxCollider>()->setSize({4, 0.2f, 4});
        }
        GameObject* player = GameObject::Create("Player");
        source = player->AddComponent<AudioSource>();
        source->playOnAwake = false;
        feet = GameObject::Create("RayGo", player);
        steps = player->AddComponent<FootStepSound>();
        steps->RayGo = feet;
        steps->AS = source;
        steps->PitchWalk = 1;
        steps->PitchRun = 1.5f;
        for (int i = 0; i < 5; ++i) {
            clips.push_back(AudioClip::Create(kTags[i], 4410, 1, 44100));
            steps->*kLists[i] = {clips.back().get()};
        }
        standOn(2);
    }
    void TearDown() override { Input::reset(); }

    std::vector<int> flags() const {
        return {steps->go, steps->go1, steps->go2, steps->go3, steps->go4};
    }
    void standOn(int patch) { feet->transform()->setPosition({patch * kPatchSpacing, 1, 0}); }
    void hold(KeyCode key, bool down) {
        Input::setKey(key, down);
        rt.tick();
    }
};

TEST_F(Footsteps, EachTagPicksItsClipsAndOnlyItsFlag) {
    hold(KeyCode::W, true);
    for (int i = 0; i <= 5; ++i) {
        SCOPED_TRACE(i < 5 ? kTags[i] : "Untagged");
        standOn(i);
        rt.runFor(0.2);  // the previous surface's step ends, the next begins
        std::vector<int> expected(5, 0);
        if (i < 5) {
            expected[i] = 1;
            EXPECT_TRUE(source->isPlaying());
            EXPECT_EQ(source->clip.get(), clips[i].get());
        } else {
            EXPECT_FALSE(source->isPlaying());
        }
        EXPECT_EQ(flags(), expected);
    }
}

TEST_F(Footsteps, SurfaceChangeSwitchesAtTheNextStep) {
    hold(KeyCode::D, true);
    ASSERT_EQ(source->clip.get(), clips[2].get());  // grass
    rt.runFor(0.05);                                // half-way through a grass step
    standOn(0);                                     // onto metal
    rt.tick();
    EXPECT_EQ(flags(), (std::vector<int>{1, 0, 0, 0, 0}));
    EXPECT_TRUE(source->isPlaying()) << "the grass step under way is not cut off";
    rt.runFor(0.1);
    EXPECT_EQ(source->clip.get(), clips[0].get());
    EXPECT_TRUE(source->isPlaying());
}

TEST_F(Footsteps, StandingStillStopsAtOnceAndShiftRuns) {
    hold(KeyCode::W, true);
    hold(KeyCode::LeftShift, true);
    EXPECT_FLOAT_EQ(source->pitch, 1.5f);
    hold(KeyCode::W, false);  // Shift alone is not walking
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(source->clip.get(), nullptr);
    EXPECT_FLOAT_EQ(source->pitch, 1);
    hold(KeyCode::A, true);  // walking sideways with Shift is not running
    EXPECT_TRUE(source->isPlaying());
    EXPECT_FLOAT_EQ(source->pitch, 1);
}

TEST_F(Footsteps, NoGroundOrNoClipsPlaysNothing) {
    steps->clipsGrass.clear();
    hold(KeyCode::S, true);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(steps->go2, 1);

    feet->transform()->setPosition({100, 1, 0});  // over nothing: the ray misses
    rt.runFor(0.2);
    EXPECT_FALSE(source->isPlaying());
    EXPECT_EQ(steps->go2, 1) << "a miss changes nothing";
}

}  // namespace
