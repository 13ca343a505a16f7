// The dolls against their timelines: one table over all eight. Each doll's animation is driven
// through a script of states; the sounds it starts must come in order with the gaps its steps
// give (clips s0..s4 last 1, 0.5, 2, 1.5 and 0.8 s); a step passed at once costs two frames.
#include <functional>
#include <memory>
#include <vector>

#include "ScaresTest.h"
#include "platform/anim/Animator.h"
#include "scares/HauntedDolls.h"

using namespace engine;
using scarestest::ScaresTest;

namespace {

// Runs each doll alone through a timed script of animation states and compares the sounds it
// starts with an expected list. The fixture's doll() builds the object with its own state machine
// and five clips of known length. The table test then plays the cues, steps to the end of the case
// and checks clip, spacing and final volume. A second test covers dolls that lack what they need.
struct Cue {
    double at;
    const char* state;
    bool blend = false;  // cross-fade over 1 s, so the state is the next one meanwhile
};
// The time is the ideal one in seconds from the start of the case; only the difference to the
// sound before it is compared.
struct Sound {
    double at;
    int clip;  // -1: s1 or s2
};
struct DollCase {
    const char* type;
    std::vector<const char*> states;  // the first is where the machine starts
    // Cue times must ascend, since the run is stepped from one to the next.
    std::vector<Cue> script;
    // Has to lie after the last wanted sound and before any further one, because the number of
    // sounds must match exactly.
    double until;
    std::vector<Sound> want;
    float volume = 1;  // of the last sound
};

// The index is the clip's number, and the lengths explain many gaps in the table: s3 started at
// 5.6 lasts 1.5 s, so s4 follows at 7.1.
const double kLengths[] = {1, 0.5, 2, 1.5, 0.8};

class Dolls : public ScaresTest {
protected:
    // The type is looked up by name, so it has to be registered and derive from HauntedDoll for
    // the cast to hold.
    Component* doll(const DollCase& c) {
        // The fixture owns the state machine and the animator only gets a pointer to it. Building
        // the next doll replaces it, so the previous doll must be gone by then.
        controller_ = std::make_unique<AnimatorController>();
        for (const char* s : c.states) controller_->AddState(s);
        // Kept inactive until animator, states and clips are all in place, so the doll finds them
        // when it starts.
        GameObject* go = object(c.type, false);
        quietSource(go);
        auto* animator = go->AddComponent<Animator>();
        animator->runtimeAnimatorController = controller_.get();
        auto* d = static_cast<HauntedDoll*>(go->AddComponent(*Registry::find(c.type)));
        for (int i = 0; i < 5; ++i)
            d->sounds.emplace_back(clip("s" + std::to_string(i), kLengths[i]));
        go->SetActive(true);
        return d;
    }
    std::unique_ptr<AnimatorController> controller_;
};

TEST_F(Dolls, EachDollVoicesItsPerformanceInStepWithItsAnimation) {
    // A cue need not cut a sound short. The monkey's third s0 starts at 2 and lasts 1 s; the
    // change to Breath at 2.5 leaves it playing, and the next sound comes at 3.
    const DollCase cases[] = {
        {"HauntedHalloweenDoll",
         {"Idle", "Left Turn - laugh 0", "CL", "Right Turn - laugh"},
         {{1, "Left Turn - laugh 0"}, {5, "CL"}, {8, "Idle"}, {9, "Right Turn - laugh"}},
         12.5,
         {{1, 2}, {3.3, 0}, {7.2, 1}, {7.7, 1}, {9, 2}, {11.4, 0}}},
        {"HauntedJackInTheBoxDoll",
         {"Box Handle", "Char - Seek", "Char / Box - End"},
         {{2.2, "Char - Seek"}, {6, "Char / Box - End"}},
         8,
         {{0, 0}, {1, 0}, {2, 0}, {2.2, 1}, {2.4, 2}, {5.6, 3}, {7.1, 4}, {7.7, 1}}},
        {"HauntedIgor",
         {"Box Handle", "Char - Seek", "Char / Box - End"},
         {{2.2, "Char - Seek"}, {6, "Char / Box - End"}},
         8,
         {{0, 0}, {1, 0}, {2, 0}, {2.2, 1}, {2.4, 2}, {5.6, 3}, {7.1, 4}, {7.7, 1}}},
        {"HauntedDemonicDoll",
         {"Idle", "Look right"},
         {{1, "Look right"}, {3, "Idle"}},
         13.5,
         {{1, 0}, {3.55, 1}, {4.65, 2}, {6.65, 0}, {9.2, 1}, {9.7, 3}, {12.2, 4}},
         0.4f},
        {"HauntedLaughingDoll",
         {"Swinging", "Idle", "Swinging 0", "Swinging 1"},
         {{2.5, "Idle"}, {12, "Swinging 1"}, {13.8, "Idle"}},
         17,
         {{0, 0},
          {1, 0},
          {2, 0},
          {4, 1},
          {8.37, 2},
          {12.42, 0},
          {13.45, 0},
          {13.85, 3},
          {15.3, 1},
          {15.8, 1},
          {16.3, 1}}},
        {"HauntedVentriloquistDoll",
         {"Idle", "Creepiness#1 PART 1", "Creepiness2", "STAND UP", "Creepiness#3"},
         {{0.5, "Creepiness#1 PART 1"},
          {3, "Creepiness2"},
          {6, "STAND UP", true},
          {9, "Creepiness#3", true}},
         10.5,
         {{0.9, 0}, {4.5, 1}, {6, 2}, {9.5, 3}}},
        {"HauntedBabyDoll",
         {"Idle", "Bug", "HeadBug"},
         {{0.5, "Bug"}, {3, "HeadBug"}},
         6.5,  // three heads, then back to waiting for "Bug"
         {{0.5, 0}, {1.7, 1}, {3, 0}, {4, 0}, {5, 0}},
         0.3f},
        {"HauntedMonkeyDoll",
         {"Idle", "Breath"},
         {{2.5, "Breath"}, {6, "Idle"}},
         6.5,
         {{0, 0}, {1, 0}, {2, 0}, {3, -1}, {6, 0}}},
    };
    for (const DollCase& c : cases) {
        SCOPED_TRACE(c.type);
        // The record belongs to the fixture and would otherwise still hold the previous doll's
        // sounds.
        heard.clear();
        Component* d = doll(c);
        auto* animator = d->GetComponent<Animator>();
        const double t0 = Time::time;
        for (const Cue& cue : c.script) {
            runTo(t0 + cue.at);
            if (cue.blend)
                animator->CrossFade(cue.state, 1);
            else
                animator->Play(cue.state);
        }
        runTo(t0 + c.until);
        // Stops here on a mismatch, as the loop below uses one index for both lists.
        ASSERT_EQ(heard.size(), c.want.size());
        for (size_t i = 0; i < heard.size(); ++i) {
            const Sound& w = c.want[i];
            // The monkey may voice either of two clips at this point, so both are accepted.
            if (w.clip < 0)
                EXPECT_TRUE(heard[i].clip == "s1" || heard[i].clip == "s2") << heard[i].clip;
            else
                EXPECT_EQ(heard[i].clip, "s" + std::to_string(w.clip)) << "sound " << i;
            // Gaps, not clock times: each step change costs the doll a frame or two.
            const double gap = heard[i].time - (i ? heard[i - 1].time : t0);
            // For the fourth and fifth sounds of the jack-in-the-box this is 2.4 - 2.2 = 0.2 s.
            // The tolerance of 0.06 s is a little over three frames and applies to each gap
            // afresh, so small delays do not add up along the script.
            const double wantGap = w.at - (i ? c.want[i - 1].at : 0);
            EXPECT_NEAR(gap, wantGap, 0.06) << "sound " << i << " at " << heard[i].time - t0;
        }
        EXPECT_FLOAT_EQ(heard.back().volume, c.volume);
        // The doll is removed and a frame stepped before the next round replaces the state
        // machine.
        Destroy(d->gameObject());
        rt.tick();
    }
}

TEST_F(Dolls, ADollWithoutAnimatorOrSoundsIsLoggedAndStaysSilent) {
    // Opened before either doll is activated, so messages logged during activation are caught too.
    LogCapture log;
    GameObject* bare = object("Bare", false);
    bare->AddComponent<HauntedIgor>();
    bare->SetActive(true);
    DollCase jack{"HauntedJackInTheBoxDoll", {"Box Handle"}, {}, 0, {}};
    auto* d = static_cast<HauntedDoll*>(doll(jack));
    // The doll was built with all five clips and loses four after activation. Sound 0 remains, yet
    // without a state machine it must not play either.
    d->sounds.resize(1);  // only sound 0 is there
    d->GetComponent<Animator>()->runtimeAnimatorController = nullptr;
    rt.runFor(1);
    EXPECT_TRUE(log.contains("HauntedIgor on 'Bare': needs an Animator and an AudioSource"));
    EXPECT_TRUE(log.contains("'HauntedJackInTheBoxDoll' has no sound 1 in sounds"));
    EXPECT_TRUE(heard.empty());
}

}  // namespace
