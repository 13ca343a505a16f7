// The monster in its test room (content/scenes/test/monster.json), with a fixed seed: what it
// does when it sees, loses, hears, strikes and is hurt, told by its "ai" trace lines.
#include <gtest/gtest.h>

#include <algorithm>

#include "monster/AudioSensor.h"
#include "monster/Destructable.h"
#include "monster/MonsterRoom.h"
#include "monster/VisualSensor.h"
#include "platform/scene/SceneManager.h"

using namespace engine;
using namespace monstertest;

namespace {

// In the north half, in the monster's sight and within a few steps of it.
constexpr Vector3 kInSight{-1, 0.05f, 1.2f};
// Facing along negative z from here, the monster has kInSight straight ahead, 4 - 1.2 = 2.8 m
// away.
constexpr Vector3 kMonsterStart{-1, 0, 4};
// Behind the middle of the partition: out of sight, reachable through the doorways.
constexpr Vector3 kBehindTheWall{-1, 0.05f, -2};

// Fixture for the behaviour tests. They move the player or raise an event, then wait for a line in
// the trace, so the wording of the trace lines is part of what they depend on.
class Brain : public MonsterRoom {
protected:
    void SetUp() override {
        // The base set-up goes first, so that the pose given after it is the one the test starts
        // with.
        MonsterRoom::SetUp();
        place(monster, kMonsterStart, {0, 0, -1});
    }
    Sensors::VisualSensor* eyes() const {
        return monster->GetComponentInChildren<Sensors::VisualSensor>();
    }
    // The actions from the first `first` on, as "ACTION" words.
    static Strings actions(const AiLog& log, size_t first = 0) {
        Strings out;
        // Drops the first word, the object's name: "Monster Attack" becomes "Attack". A line
        // without a space is kept whole, because npos + 1 wraps to 0.
        for (size_t i = first; i < log.lines.size(); ++i)
            out.push_back(log.lines[i].substr(log.lines[i].find(' ') + 1));
        return out;
    }
    bool lastActionIs(const AiLog& log, const std::string& action) const {
        // Looks only at the newest line and is false for an empty trace, so it can be polled from
        // the first frame.
        return !log.lines.empty() && log.lines.back() == "Monster " + action;
    }
};

TEST_F(Brain, ALandedStrikeHurtsTheStandingPlayerThenItBacksOffAndWalksBack) {
    AiLog ai;
    GameObject::Find("Monster/Grip")->SetActive(false);  // backing off may pass through the player
    place(player, kInSight);
    // The trace line comes at the start of the wind-up, before any damage, so the times below
    // count from there.
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "DoApplyDamage"); }, 5), 0);
    const Vector3 struckAt = monster->transform()->position();
    // The limit of 0.3 s leaves a tenth of a second beyond the 0.2 s wind-up.
    ASSERT_GT(secondsUntil([&] { return health->health < 100; }, 0.3), 0)
        << "the damage lands after the 0.2 s wind-up";
    EXPECT_EQ(health->health, 100 - brain->damage);
    EXPECT_FALSE(brain->canAttack);
    rt.runFor(0.4);  // braking
    const Vector3 halted = monster->transform()->position();
    // 0.4 s of braking and this 0.5 s end 0.9 s after the damage, still inside the second of
    // standing. StartRunning must then follow within 0.3 s.
    rt.runFor(0.5);
    EXPECT_LT(Vector3::Distance(monster->transform()->position(), halted), 0.05f)
        << "it stands still for a second after a strike";
    (void)struckAt;
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "StartRunning"); }, 0.3), 0)
        << ::testing::PrintToString(ai.lines);
    EXPECT_TRUE(brain->runningAway);
    // Only about 1.2 s have passed since the strike began: 0.2 s of wind-up and one of standing.
    EXPECT_FALSE(brain->canAttack) << "the cool-down is 2 s from the start of the strike";
    // Backing off for 1 to 3 s, then the walk back to where it began.
    double backingOff = secondsUntil([&] { return !brain->runningAway; }, 3.5);
    // Both bounds allow 0.05 s around the range of 1 to 3 s, because the time is measured in whole
    // frames.
    EXPECT_GE(backingOff, 0.95);
    EXPECT_LE(backingOff, 3.05);
    // Even the shortest retreat ends after the cool-down: 0.2 + 1 + 1 = 2.2 s from the start of
    // the strike.
    EXPECT_TRUE(brain->canAttack);
    EXPECT_EQ(actions(ai).back(), "MoveToPoint");
}

TEST_F(Brain, AStrikeWhoseTargetSteppedAwayMissesAndTheMonsterMovesOnAtOnce) {
    AiLog ai;
    place(player, kInSight);
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "DoApplyDamage"); }, 5), 0);
    // Still in sight, out of reach during the wind-up.
    Vector3 away = monster->transform()->position() + monster->transform()->forward() * 2.6f;
    // The strike has been announced but not yet landed, so this move falls inside the wind-up. The
    // player ends up 2.6 m ahead of the monster, at floor height.
    place(player, {away.x, 0.05f, away.z});
    // Half a second covers the wind-up but not the second of standing that follows a hit, so a
    // miss has to skip that pause.
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "StartRunning"); }, 0.5), 0)
        << ::testing::PrintToString(ai.lines);
    EXPECT_EQ(health->health, 100);
    EXPECT_LT(Time::time, 10) << "no second of standing still";
    EXPECT_FALSE(agent->isStopped());
}

TEST_F(Brain, LosingSightItFollowsForTwoSecondsSearchesAndPatrolsAgain) {
    AiLog ai;
    // The player stands 3 m straight ahead of the monster, so the chase begins without a search.
    place(monster, {-7, 0, 7}, {0, 0, -1});
    place(player, {-7, 0.05f, 4});
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "Attack"); }, 2), 0);
    const Vector3 hidden{-9.3f, 0.05f, -9.3f};  // behind the partition, far round by a doorway
    place(player, hidden);
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "OnInvisible"); }, 1), 0);
    // Following an unseen player uses its own stopping distance, set on the agent as sight is
    // lost.
    EXPECT_EQ(agent->stoppingDistance, brain->invisibleStoppingDistance);
    rt.runFor(2.05);
    // The end of the two seconds adds no trace line; the next one comes when the monster starts to
    // search.
    EXPECT_TRUE(lastActionIs(ai, "OnInvisible")) << ::testing::PrintToString(ai.lines);
    EXPECT_LT(Vector3::Distance(agent->destination(), hidden), 0.6f)
        << "for two seconds it heads for the player's live position";
    // The player is moved only after the two seconds are over. If the monster were still
    // following, its destination would change and the distance check below would fail.
    place(player, {40, 0.05f, 40});  // gone for good: it searches where the player was
    // Then where the player stood, 2 or 3 legs with pauses of 1 to 5 s, and the patrol.
    EXPECT_GT(secondsUntil([&] { return lastActionIs(ai, "MoveAround"); }, 20), 0)
        << ::testing::PrintToString(ai.lines);
    EXPECT_LT(Vector3::Distance(monster->transform()->position(), hidden), 1.6f);
    // The search has to last more than 2 s, so it cannot drop straight back to the patrol.
    EXPECT_GT(secondsUntil([&] { return lastActionIs(ai, "Patrool"); }, 20), 2);
    // Whole lines are compared. A single attack line shows that the chase was not taken up again
    // on the way.
    EXPECT_EQ(std::count(ai.lines.begin(), ai.lines.end(), "Monster Attack"), 1);
}

TEST_F(Brain, AtExactlyPanicHealthASightingMakesItFleeButASoundDoesNot) {
    AiLog ai;
    auto* hp = monster->GetComponent<Decorations::Destructable>();
    // Sets the health without dealing damage, so the reaction to damage does not interfere; the
    // single action expected below confirms it.
    hp->setHealthAmount(brain->panicHealth);
    auto* ears = monster->GetComponentInChildren<Sensors::AudioSensor>();
    auto* voice = player->GetComponent<Sensors::AudioSensorDataProvider>();
    // The event is raised directly, so neither distance nor loudness matters, only how the brain
    // responds.
    ears->onDetected.Invoke(voice);
    EXPECT_EQ(actions(ai), Strings{"MoveToPoint"}) << "heard: it investigates";
    place(player, kInSight);
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "RunAway"); }, 2), 0)
        << ::testing::PrintToString(ai.lines);
    EXPECT_TRUE(brain->runningAway);
    // The same event that led to an investigation above is now ignored, because the monster is
    // running away.
    ears->onDetected.Invoke(voice);
    EXPECT_TRUE(lastActionIs(ai, "RunAway")) << "fleeing, a sound changes nothing";
    // It makes for the waypoint farthest from where it was, and patrols from there.
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "Patrool"); }, 30), 0);
    EXPECT_FALSE(brain->runningAway);
}

TEST_F(Brain, ADamageBelowPanicHealthMakesItFleeAndDeathSwitchesTheBrainOff) {
    AiLog ai;
    auto* hp = monster->GetComponent<Decorations::Destructable>();
    // Three hits take the health from 100 to 50, 25 and 0: unmoved, fleeing, dead. No sighting is
    // needed for the flight.
    hp->GetDamage(50, {});
    EXPECT_TRUE(ai.lines.empty()) << "at 50 it keeps patrolling";
    hp->GetDamage(25, {});
    EXPECT_TRUE(lastActionIs(ai, "RunAway"));
    hp->GetDamage(25, {});
    // Death disables the brain, which logs Disabled as its last line and also switches off the
    // agent.
    EXPECT_FALSE(brain->enabled());
    EXPECT_TRUE(lastActionIs(ai, "Disabled"));
    EXPECT_FALSE(agent->enabled()) << "a dead monster stands still";
}

TEST_F(Brain, EachHeardSoundReplacesTheChaseWithAWalkToWhereItWasHeard) {
    AiLog ai;
    place(player, kInSight);
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "Attack"); }, 2), 0);
    auto* ears = monster->GetComponentInChildren<Sensors::AudioSensor>();
    auto* voice = player->GetComponent<Sensors::AudioSensorDataProvider>();
    ears->onDetected.Invoke(voice);
    EXPECT_TRUE(lastActionIs(ai, "MoveToPoint"));
    // The destination is kept by value, to compare with the one set by the second sound.
    const Vector3 first = agent->destination();
    // The player moves about 2 m, from (-1, 1.2) to (-3, 1.5), so a destination that follows the
    // sound has to shift by more than 1 m.
    place(player, {-3, 0.05f, 1.5f});
    ears->onDetected.Invoke(voice);
    EXPECT_TRUE(lastActionIs(ai, "MoveToPoint"));
    EXPECT_GT(Vector3::Distance(agent->destination(), first), 1) << "towards the newer place";
    // Arrived, with the player still in sight, the patrol's first pass takes up the chase.
    ASSERT_GT(secondsUntil([&] { return lastActionIs(ai, "Attack"); }, 10), 0);
}

TEST_F(Brain, DisablingAndEnablingAgainDoesNotDoubleAnyReaction) {
    auto* hp = monster->GetComponent<Decorations::Destructable>();
    auto* ears = monster->GetComponentInChildren<Sensors::AudioSensor>();
    // Counts the listeners added from code on the four events the brain reacts to: damage, sight
    // gained, sight lost and sound.
    auto sizes = [&] {
        return std::vector<size_t>{
            hp->OnDamage().code.size(), eyes()->OnBecomeVisible().code.size(),
            eyes()->OnBecomeInvisible().code.size(), ears->OnDetected().code.size()};
    };
    // Round brackets matter: this is four elements of 1, whereas braces would make a list of the
    // two values 4 and 1.
    const std::vector<size_t> once(4, 1);
    EXPECT_EQ(sizes(), once);
    brain->setEnabled(false);
    EXPECT_EQ(sizes(), std::vector<size_t>(4, 0));
    const Vector3 still = monster->transform()->position();
    // The player stands in plain view for a second, so a listener or update that was still running
    // would make the monster move.
    place(player, kInSight);
    rt.runFor(1);
    EXPECT_EQ(monster->transform()->position(), still) << "disabled, it reacts to nothing";
    // On, off and on again: a subscription that is not undone would count 2 here, and one that is
    // not renewed would count 0.
    brain->setEnabled(true);
    brain->setEnabled(false);
    brain->setEnabled(true);
    EXPECT_EQ(sizes(), once);
    EXPECT_EQ(brain->initialSpeed, 1.5f) << "a chase speed is not taken for its walking speed";
}

TEST_F(Brain, WithoutWaypointsItSaysSoOnceAndStandsStillStillWatching) {
    // The destruction is completed by the tick, so the brain no longer finds the waypoints when it
    // is enabled again.
    Destroy(GameObject::Find("Waypoints"));
    rt.tick();
    LogCapture log;
    // Switching off and on repeats the search for waypoints while the log is being captured.
    brain->setEnabled(false);
    brain->setEnabled(true);
    const Vector3 still = monster->transform()->position();
    // Three seconds are about 180 frames, and the single warning expected below shows that it is
    // not repeated on each of them.
    rt.runFor(3);
    EXPECT_LT(Vector3::Distance(monster->transform()->position(), still), 0.05f);
    EXPECT_EQ(log.texts(LogLevel::Warning),
              Strings{"Monster: MonsterAI finds no Waypoint in the level; it stands still"});
    AiLog ai;
    place(player, kInSight);
    EXPECT_GT(secondsUntil([&] { return lastActionIs(ai, "Attack"); }, 2), 0)
        << "each frame it still looks for a target";
}

TEST_F(Brain, TheMonsterReachingThePlayerEndsInTheDeadScene) {
    place(player, {-1, 0.05f, 2});
    // Places the monster half a metre from the player and facing it, so contact follows without a
    // long chase.
    place(monster, {-1, 0, 2.5f}, {0, 0, -1});
    // The condition reads only the active scene's name, so it does not rely on the room's objects
    // after the scene has changed.
    EXPECT_GT(secondsUntil([] { return SceneManager::GetActiveScene().name == "Dead"; }, 6), 0);
}

}  // namespace
