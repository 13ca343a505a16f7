// The player's health: the "Damage" message and the damage record both hurt, death comes once
// at 0, sets the dead activity and freezes the controls; bad amounts change nothing.
#include <cmath>
#include <limits>

#include "FpsTestSupport.h"

using namespace engine;
using namespace fpstest;

namespace {

// Drives the damage handler by message and by record, and counts what comes out. The fixture hangs
// a probe on the event handler and listeners on onHurt and onDeath, so a test can compare the
// health with the number of hurts and deaths. Those counters start at 0 for each test, because
// gtest builds a new fixture every time.
class Damage : public FpsTest {
protected:
    Damage() {
        probe = player->AddComponent<EventProbe>();
        events->Register(probe);
        damage->onHurt.AddListener([this] { ++hurts; });
        damage->onDeath.AddListener([this] { ++deaths; });
    }
    EventProbe* probe = nullptr;
    int hurts = 0, deaths = 0;
};

}  // namespace

TEST_F(Damage, TheMessageAndTheRecordBothHurt) {
    EXPECT_EQ(damage->health, 100);
    player->SendMessage("Damage", 10.f);
    EXPECT_EQ(damage->health, 90);
    // The message carries a bare number, so the record made from it has no kind of damage to tell.
    EXPECT_EQ(damage->lastDamage().type, DamageType::Unspecified);

    GameObject* monster = GameObject::Create("Monster");
    // 90 - 25 = 65; the source is kept as well, so later code can ask who struck.
    damage->ApplyDamage({25, monster->transform(), DamageType::Melee});
    EXPECT_EQ(damage->health, 65);
    EXPECT_EQ(damage->lastDamage().source.get(), monster->transform());
    EXPECT_EQ(damage->lastDamage().type, DamageType::Melee);
    EXPECT_EQ(hurts, 2);
    EXPECT_EQ(deaths, 0);
    EXPECT_FALSE(events->IsDead());
}

TEST_F(Damage, DeathComesOnceAtZeroAndFreezesThePlayer) {
    player->SendMessage("Damage", 60.f);
    // 100 - 60 leaves 40, so this hit tests the boundary itself rather than a value below it.
    damage->ApplyDamage({40, nullptr, DamageType::Unspecified});  // exactly to 0
    EXPECT_EQ(damage->health, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_TRUE(events->IsDead());
    EXPECT_EQ(probe->heard, (std::vector<std::string>{"dead"}));

    player->SendMessage("Damage", 10.f);
    damage->ApplyDamage({500, nullptr, DamageType::Fall});
    EXPECT_EQ(damage->health, 0) << "never below 0";
    EXPECT_EQ(deaths, 1);
    // The fatal hit counts as a hurt too, which makes two with the first one.
    EXPECT_EQ(hurts, 2) << "hits after death do not land";

    // Frozen: no walking, looking or interacting.
    Input::addPointerMotion(50, 0);
    hold({KeyCode::W}, 1);
    EXPECT_NEAR(feet().z, 0, 0.001f);
    EXPECT_NEAR(Mathf::DeltaAngle(0, player->transform()->eulerAngles().y), 0, 0.001f);
    EXPECT_FALSE(manager->TryInteract());
    EXPECT_FALSE(weapons->SwitchTo(0));
}

TEST_F(Damage, OverkillDiesInOneHit) {
    player->SendMessage("Damage", 250.f);
    EXPECT_EQ(damage->health, 0);
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(hurts, 1);
}

TEST_F(Damage, BadAmountsAreRefusedWithAWarning) {
    // NaN fails every ordered comparison and infinity is greater than 0, so a plain test for
    // amounts of 0 or less would let both through.
    const float bad[] = {0, -5, std::numeric_limits<float>::quiet_NaN(),
                         std::numeric_limits<float>::infinity()};
    for (float amount : bad) {
        SCOPED_TRACE(amount);
        // A new capture for each amount, so a warning from an earlier one cannot satisfy the
        // check.
        LogCapture log;
        damage->ApplyDamage({amount, nullptr, DamageType::Unspecified});
        EXPECT_EQ(damage->health, 100);
        EXPECT_TRUE(log.contains("PlayerDamageHandler ignores damage"));
    }
    EXPECT_EQ(hurts, 0);
}
