// The scares that run on a clock from the moment they start: the dust that thickens cloud by
// cloud, the hanged body that moves and creaks every 20.8 s, the child that runs at once.
#include <memory>

#include "ScaresTest.h"
#include "platform/anim/Animation.h"
#include "platform/anim/Animator.h"
#include "scares/DustTimer.h"
#include "scares/RebenokRUUN.h"
#include "scares/TrupAnimatorON.h"

using namespace engine;
using scarestest::ScaresTest;

namespace {

// Follows scares whose clock starts when their object is switched on. Each is set up on an
// inactive object, switched on and ticked once, which lets it start; timed checks are then counted
// from the clock after that tick. The clock only runs forward, so the checks go in rising order,
// and a margin of 0.05 s is three frames of 1/60 s.
class Timers : public ScaresTest {};

TEST_F(Timers, TheDustThickensACloudEveryThreeSecondsFromTheStart) {
    GameObject* dust[5];
    for (GameObject*& d : dust) d = object("Dust", false);
    auto* timer = object("Timer", false)->AddComponent<DustTimer>();
    timer->Dust1 = dust[0], timer->Dust2 = dust[1], timer->Dust3 = dust[2];
    timer->Dust4 = dust[3], timer->Dust5 = dust[4];
    rt.runFor(1);  // nothing before the timer's object is switched on
    for (GameObject* d : dust) EXPECT_FALSE(d->activeSelf());
    timer->gameObject()->SetActive(true);
    rt.tick();
    const double t0 = Time::time;
    for (int shown = 1; shown <= 5; ++shown) {
        SCOPED_TRACE(shown);
        // Cloud n is due at 3 * (n - 1) s: the third is looked for at 6.05 s, and the fourth must
        // still be hidden at 8.95 s.
        runTo(t0 + 3 * (shown - 1) + 0.05);
        for (int i = 0; i < 5; ++i) EXPECT_EQ(dust[i]->activeSelf(), i < shown) << i;
        if (shown < 5) {
            runTo(t0 + 3 * shown - 0.05);
            EXPECT_FALSE(dust[shown]->activeSelf()) << "not yet";
        }
    }
}

TEST_F(Timers, TheHangedBodyMovesAsItStartsAndCreaksEvery20_8Seconds) {
    GameObject* body = object("Body");
    auto* animator = body->AddComponent<Animator>();
    // Off beforehand, so that finding it on after one tick shows that the scare did it.
    animator->setEnabled(false);
    GameObject* speaker = object("Speaker");
    quietSource(speaker);
    auto* trup = object("Trup", false)->AddComponent<TrupAnimatorON>();
    trup->Trup = body;
    trup->ZvukSource = speaker;
    trup->playSound = clip("creak", 0.5);
    trup->gameObject()->SetActive(true);
    rt.tick();
    const double t0 = Time::time;
    EXPECT_TRUE(animator->enabled());
    runTo(t0 + 50);
    // The creaks fall at 0, 20.8 and 41.6 s; a fourth would come at 62.4 s.
    ASSERT_EQ(heard.size(), 3u);
    for (size_t i = 0; i < heard.size(); ++i) {
        EXPECT_EQ(heard[i].source, "Speaker");
        EXPECT_EQ(heard[i].clip, "creak");
        // The slack is one frame for each creak alike, so lateness must not add up from one to the
        // next.
        EXPECT_NEAR(heard[i].time - t0, 20.8 * double(i), 1.0 / 60) << i;
    }
    EXPECT_EQ(speaker->GetComponent<AudioSource>()->clip.get(), trup->playSound.get());
}

TEST_F(Timers, TheChildRunsTheMomentItsObjectIsSwitchedOn) {
    GameObject* child = object("Child");
    auto* player = child->AddComponent<Animation>();
    // Otherwise the child could start running without the runner's help.
    player->playAutomatically = false;
    auto run = std::make_unique<AnimationClip>();
    run->name = "Run";
    run->length = 1.6f;
    auto* runner = object("Runner", false)->AddComponent<RebenokRUUN>();
    runner->RebonokAnimationRoot = child;
    runner->RebenokRun = run.get();
    rt.runFor(1);
    EXPECT_FALSE(player->isPlaying());
    runner->gameObject()->SetActive(true);
    rt.tick();
    EXPECT_EQ(player->clip.get(), run.get());
    EXPECT_TRUE(player->IsPlaying("Run"));
}

}  // namespace
