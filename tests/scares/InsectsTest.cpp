// The insect swarm: woken by the player near it, spawned inside its rectangle, its count and
// sizes kept in line while it runs, insects walking to their targets.
#include <memory>

#include "ScaresTest.h"
#include "scares/Insects.h"

using namespace engine;
using scarestest::ScaresTest;

namespace {

// Drives the insect spawner through its trigger and its settings, and inspects the insects it
// keeps in its slots. The fixture holds one insect template and builds a disabled spawner around
// it, which a test wakes through the trigger or enables directly. After that the spawner adjusts
// count and sizes frame by frame, so each change of a setting is followed by a tick before the
// check.
class Swarm : public ScaresTest {
protected:
    Swarm() {
        roach_ = GameObject::CreateTemplate("Roach");
        auto* child = roach_->AddComponent<InsetChild>();
        child->SpeedRotate = 10;
        child->DistanceStop = 0.05f;
    }
    Insects* spawner(int count) {
        GameObject* go = object("Swarm");
        go->transform()->setPosition({0, 0.5f, 0});
        auto* s = go->AddComponent<Insects>();
        s->setEnabled(false);
        s->TheNumberCockroach = count;
        s->Size = 0.5f;
        s->SpeedMove = 1;
        s->MinX = -2, s->MaxX = 2, s->MinZ = 3, s->MaxZ = 5;
        // Six slots, the largest count used here. An empty slot means no insect, which is what
        // live() relies on.
        s->Cockroach.resize(6);
        s->CockroachPrefab = roach_.get();
        return s;
    }
    int live(const Insects& s) const {
        int n = 0;
        for (const auto& r : s.Cockroach) n += r ? 1 : 0;
        return n;
    }
    std::unique_ptr<GameObject> roach_;
};

TEST_F(Swarm, ThePlayerNearbyWakesTheSpawnerAndTheInsectsWalkInsideTheRectangle) {
    Insects* s = spawner(6);
    auto* wake = object("Wake")->AddComponent<InsetCollider>();
    wake->_Insects = s;
    wake->OnInsectsTrigger = true;
    wake->NameTagPlayer = "Player";
    rt.tick();
    // A visitor with another tag must not wake the spawner; the default player does, and a single
    // frame fills all six slots.
    wake->OnTriggerEnter(player("Monstr"));
    rt.tick();
    EXPECT_EQ(live(*s), 0);
    wake->OnTriggerEnter(player());
    rt.tick();
    ASSERT_EQ(live(*s), 6);
    rt.runFor(3);
    for (const auto& r : s->Cockroach) {
        const Vector3 p = r->transform()->position();
        EXPECT_EQ(r->transform()->localScale(), Vector3::one * 0.5f);
        EXPECT_EQ(r->GetComponent<InsetChild>()->_Insects.get(), s);
        // The rectangle spans -2 to 2 and 3 to 5; the 0.3 around it leaves room for the walk.
        EXPECT_TRUE(p.x > -2.3f && p.x < 2.3f && p.z > 2.7f && p.z < 5.3f) << p.x << " " << p.z;
        EXPECT_FLOAT_EQ(p.y, 0.5f);
    }
}

TEST_F(Swarm, TheCountAndTheSizesFollowTheSettings) {
    Insects* s = spawner(6);
    s->setEnabled(true);
    rt.tick();
    Ref<GameObject> kept[4];
    for (int i = 0; i < 4; ++i) kept[i] = s->Cockroach[size_t(i)];
    s->TheNumberCockroach = 4;
    rt.tick();
    EXPECT_EQ(live(*s), 4);
    // Lowering the count empties the last slots and keeps the first four insects themselves, not
    // replacements.
    for (int i = 0; i < 4; ++i) EXPECT_EQ(s->Cockroach[size_t(i)], kept[i]);
    s->TheNumberCockroach = 6;
    rt.tick();
    EXPECT_EQ(live(*s), 6);
    EXPECT_TRUE(s->Cockroach[4] && s->Cockroach[5]);
    s->RandomSize = true;
    s->MinSize = 1, s->MaxSize = 3;
    rt.tick();
    for (const auto& r : s->Cockroach) EXPECT_GE(r->transform()->localScale().x, 1);
    const float first = s->Cockroach[0]->transform()->localScale().x;
    rt.tick();
    // A size drawn anew in each frame would change here.
    EXPECT_EQ(s->Cockroach[0]->transform()->localScale().x, first);  // once only
    s->RandomSize = false;
    rt.tick();
    for (const auto& r : s->Cockroach) EXPECT_EQ(r->transform()->localScale(), Vector3::one * 0.5f);
}

TEST_F(Swarm, WithACountOfZeroNothingIsSpawned) {
    Insects* s = spawner(0);
    s->setEnabled(true);
    // A whole second, so a late spawn would show as well.
    rt.runFor(1);
    EXPECT_EQ(live(*s), 0);
}

}  // namespace
