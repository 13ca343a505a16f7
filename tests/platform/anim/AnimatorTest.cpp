// State machines: a blend by "Speed", the damped setter, transitions with triggers and exit
// times, cross-fades, and what unknown names get.
#include <gtest/gtest.h>

#include "platform/anim/Animator.h"
#include "platform/core/Engine.h"

using namespace engine;

namespace {

// A clip that holds x at one value.
std::unique_ptr<AnimationClip> holdX(const char* name, float x, float length = 1) {
    auto c = std::make_unique<AnimationClip>();
    c->name = name;
    // Looping lets a short clip go on being sampled in a blend or a long run without reaching an
    // end.
    c->wrapMode = WrapMode::Loop;
    // The value tells which clip is playing, and the curve's end at `length` gives the clip its
    // duration, which the blend tests rely on.
    c->SetCurve("", "", "localPosition.x", AnimationCurve::Constant(0, length, x));
    return c;
}

// A doll with two states: Locomotion, blended by Speed, and Wave, entered by a trigger and left
// when its clip ends. The controller keeps plain pointers to the clips, so the clips are declared
// before it and destroyed after it.
class StateMachine : public ::testing::Test {
protected:
    // This must come before doll, whose initialiser creates an object in the running engine.
    Runtime rt;
    std::unique_ptr<AnimationClip> idle = holdX("idle", 0), walk = holdX("walk", 2, 2),
                                   run = holdX("run", 4), wave = holdX("wave", -1);
    std::unique_ptr<AnimatorController> controller = std::make_unique<AnimatorController>();
    GameObject* doll = GameObject::Create("Doll");
    Animator* animator = nullptr;
    int locomotion = 0, waving = 0;

    void SetUp() override {
        AnimatorController& c = *controller;
        c.AddParameter("Speed", AnimatorControllerParameterType::Float);
        c.AddParameter("Wave", AnimatorControllerParameterType::Trigger);
        locomotion = c.AddState("Locomotion", nullptr, "Moving");
        AnimatorStateDef& s = c.states[size_t(locomotion)];
        // Parameters are referred to by index in the order they were added: 0 is Speed here, and
        // the 1 in the condition below is Wave. Adding one in front would shift both.
        s.blendParameter = 0;
        // The thresholds are 0, 1 and 3, unevenly spaced, so a blend that took them as evenly
        // spaced would fail at speed 2.
        s.blend = {{idle.get(), 0}, {walk.get(), 1}, {run.get(), 3}};
        waving = c.AddState("Wave", wave.get(), "Gesture");
        AnimatorTransition& in = c.AddTransition(locomotion, waving);
        // The transition is filled in before the next one is added, so its reference isn't used
        // after the list has grown.
        in.duration = 0;
        in.conditions.push_back({1, AnimatorConditionMode::If, 0});
        AnimatorTransition& out = c.AddTransition(waving, locomotion);
        out.hasExitTime = true;
        // Exit time is counted in lengths of the state, so 1 means after one whole wave, which is
        // one second.
        out.exitTime = 1;
        out.duration = 0;
        animator = doll->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller.get();
        // This frame enters Locomotion. It must leave the play time at 0, because the blend test
        // expects exactly 0.1 s after its own tick.
        rt.tick();
    }
    float x() const { return doll->transform()->localPosition().x; }
};

struct BlendCase {
    float speed;
    float x;       // the mixed pose
    float length;  // the mixed state length [s]
};

// Runs the fixture's SetUp afresh for each speed, so the play time starts from 0 in each case.
class BlendBySpeed : public StateMachine, public ::testing::WithParamInterface<BlendCase> {};

TEST_P(BlendBySpeed, MixesTheTwoNeighbouringMotions) {
    animator->SetFloat("Speed", GetParam().speed);
    rt.tick(0.1f);
    // Speed 2 is halfway between walk at 1 and run at 3: x is (2 + 4) / 2 = 3 and the length (2 +
    // 1) / 2 = 1.5 s, so 0.1 s of play is about 0.067 of the state.
    EXPECT_NEAR(x(), GetParam().x, 1e-5f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_NEAR(info.length, GetParam().length, 1e-5f);
    EXPECT_NEAR(info.normalizedTime, 0.1f / GetParam().length, 1e-5f);
}

INSTANTIATE_TEST_SUITE_P(Speeds, BlendBySpeed,
                         ::testing::Values(BlendCase{-1, 0, 1},       // below the first: idle only
                                           BlendCase{0.5f, 1, 1.5f},  // idle and walk
                                           BlendCase{2, 3, 1.5f},     // walk and run
                                           BlendCase{9, 4, 1}));      // past the last: run only

TEST_F(StateMachine, DampedSetterFollowsTheCriticallyDampedSpring) {
    const float target = 3, dampTime = 0.2f, dt = 1.0f / 60;
    // The spring, written out: omega = 2 / T, the exponential by its Pade approximation.
    float value = 0, velocity = 0;
    // One step on its own copy of the value and velocity. Here omega is 10 and k is 1/6, so the
    // first step takes the value from 0 to about 0.037 and the velocity to about 4.23.
    auto spring = [&] {
        float omega = 2 / dampTime, k = omega * dt;
        float e = 1 / (1 + k + 0.48f * k * k + 0.235f * k * k * k);
        float change = value - target;
        float temp = (velocity + omega * change) * dt;
        velocity = (velocity - omega * temp) * e;
        value = target + (change + temp) * e;
    };
    for (int i = 0; i < 30; ++i) {
        // The setter and the written-out spring advance in lockstep. As the velocity carries over
        // between calls, an error in it would show from the second step on.
        animator->SetFloat("Speed", target, dampTime, dt);
        spring();
        ASSERT_NEAR(animator->GetFloat("Speed"), value, 1e-4f) << "step " << i;
    }
    EXPECT_GT(value, 2.5f);  // most of the way after half a second, never past it
    EXPECT_LT(value, target);
    float held = animator->GetFloat("Speed");
    animator->SetFloat("Speed", 100, dampTime, 0);  // a paused frame changes nothing
    EXPECT_EQ(animator->GetFloat("Speed"), held);
}

TEST_F(StateMachine, TriggerIsConsumedByItsTransitionAndExitTimeReturns) {
    const int waveHash = Animator::StringToHash("Wave");
    animator->SetTrigger("Wave");
    rt.tick(0.1f);
    AnimatorStateInfo info = animator->GetCurrentAnimatorStateInfo(0);
    EXPECT_TRUE(info.IsName("Wave"));
    // Both the short name and the one prefixed with the layer must match.
    EXPECT_TRUE(info.IsName("Base Layer.Wave"));
    EXPECT_TRUE(info.IsTag("Gesture"));
    EXPECT_EQ(info.shortNameHash, waveHash);
    EXPECT_FALSE(animator->GetBool("Wave"));  // consumed
    rt.tick(0.1f);
    EXPECT_EQ(x(), -1);
    // With the tick above, that makes 1.1 s in Wave, a little over its length, so rounding in the
    // sum of tenths can't keep it there.
    for (int i = 0; i < 10; ++i) rt.tick(0.1f);  // wave's one second runs out
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsTag("Moving"));
    // Speed was never set, so Locomotion is idle alone, at 0.
    EXPECT_EQ(x(), 0);
}

TEST_F(StateMachine, CrossFadeBlendsOverItsSecondsThenSwitches) {
    animator->CrossFade("Wave", 0.5f);
    // The fade counts as begun at the call, before a frame has run.
    EXPECT_TRUE(animator->IsInTransition(0));
    rt.tick(0.25f);
    EXPECT_NEAR(x(), -0.5f, 1e-5f);  // halfway from idle (0) to wave (-1)
    EXPECT_TRUE(animator->GetNextAnimatorStateInfo(0).IsName("Wave"));
    // Until the fade is over, the state being left is still the current one and the target is only
    // the next.
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));
    rt.tick(0.25f);
    EXPECT_FALSE(animator->IsInTransition(0));
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Wave"));
    // With no fade running there is no next state, and its hash reads 0.
    EXPECT_EQ(animator->GetNextAnimatorStateInfo(0).shortNameHash, 0);
}

TEST_F(StateMachine, PlayJumpsAndKeepsTimeOnlyForTheCurrentState) {
    animator->Play("Wave", 0, 0.5f);
    rt.tick(0.1f);
    // Started at half, plus 0.1 s of a one-second clip, gives 0.6.
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
    animator->Play("Wave");  // already there: goes on
    EXPECT_NEAR(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.6f, 1e-5f);
    animator->Play("Locomotion");
    // A different state starts from its beginning, and this can be read without running a frame.
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0);
}

TEST_F(StateMachine, UnknownNamesAndWrongTypesWarnAndChangeNothing) {
    LogCapture log;
    animator->SetFloat("Spd", 1);
    animator->SetInteger("Speed", 2);
    animator->Play("Jump");
    // The hash overload has no name to show, so its warning gives the number.
    animator->SetTrigger(12345);
    EXPECT_EQ(animator->GetFloat("Speed"), 0);
    EXPECT_TRUE(animator->GetCurrentAnimatorStateInfo(0).IsName("Locomotion"));
    // Comparing the full list also checks the order, and that the two reads above added no
    // warning.
    EXPECT_EQ(
        log.texts(LogLevel::Warning),
        (std::vector<std::string>{
            "Doll: Animator: cannot set parameter 'Spd': the controller has none of that name",
            "Doll: Animator: cannot set parameter 'Speed': it is Float, not Int",
            "Doll: Animator: cannot play state 'Jump': the controller has no such state",
            "Doll: Animator: cannot set trigger parameter with hash 12345: the controller has none "
            "of that name",
        }));
}

TEST(AnimatorHash, IsTheCrc32OfTheName) {
    // The cast is needed because the hash is handled as an int, and this value is too large for a
    // positive one.
    EXPECT_EQ(uint32_t(Animator::StringToHash("123456789")), 0xCBF43926u);  // the check value
    EXPECT_EQ(Animator::StringToHash(""), 0);
}

}  // namespace
