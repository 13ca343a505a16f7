// The paranormal zone: its four phases on time with or without bodies, once per scene, each
// body lifted into its hover band and thrown with its own strength, destroyed bodies skipped,
// and the automatic search by sphere or box with its scale rules.
#include <vector>

#include "ScaresTest.h"
#include "platform/physics/Rigidbody.h"
#include "scares/ParanormalZone.h"

using namespace engine;
using scarestest::ScaresTest;

namespace {

class Zone : public ScaresTest {
protected:
    // A zone whose phases write down when they ran.
    ParanormalZone* zone(bool autoSearch = false) {
        GameObject* go = object("Zone", false);
        go->AddComponent<BoxCollider>()->setIsTrigger(true);
        auto* z = go->AddComponent<ParanormalZone>();
        z->getBodiesAutomaticaly = autoSearch;
        for (LevelEvent* e : {&z->onPlayerEnter, &z->onStartEffect, &z->onStartMoveToPlayer,
                              &z->onFinishMoveToPlayer})
            e->AddListener([this, e, z] {
                phases.push_back({int(e - &z->onPlayerEnter), Time::time});
            });
        return z;
    }
    Rigidbody* crate(const char* name, Vector3 at) {
        GameObject* go = object(name);
        go->transform()->setPosition(at);
        go->AddComponent<BoxCollider>()->setSize({0.4f, 0.4f, 0.4f});
        return go->AddComponent<Rigidbody>();
    }
    struct Phase {
        int which;  // 0 entry, 1 lift, 2 throw, 3 release
        double time;
    };
    std::vector<Phase> phases;
};

TEST_F(Zone, WithNoBodiesTheFourPhasesRunOnTimeAndOnlyOnce) {
    ParanormalZone* z = zone();
    z->gameObject()->SetActive(true);
    rt.tick();
    Collider* stranger = player("Monstr");
    z->OnTriggerEnter(stranger);
    EXPECT_FALSE(z->wasTriggered);
    Collider* p = player();
    const double entry = Time::time;
    z->OnTriggerEnter(p);
    z->OnTriggerEnter(p);  // a second entry in the same frame
    runTo(entry + 1);
    z->OnTriggerEnter(p);  // and a later one
    runTo(entry + 5);
    const double want[] = {0, 0.5, 2.5, 3.5};
    ASSERT_EQ(phases.size(), 4u);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(phases[size_t(i)].which, i);
        EXPECT_NEAR(phases[size_t(i)].time - entry, want[i], 1.5 / 60) << "phase " << i;
    }
}

TEST_F(Zone, BodiesHoverInTheirBandAreThrownAtThePlayerAndGetGravityAndDragBack) {
    ParanormalZone* z = zone();
    std::vector<Rigidbody*> bodies;
    for (int i = 0; i < 4; ++i) {
        bodies.push_back(crate("Crate", {float(i) - 1.5f, 0.2f, 0}));
        bodies.back()->setUseGravity(false);  // lying still where they are
        bodies.back()->setDrag(0.5f);
        z->bodies.emplace_back(bodies.back());
    }
    z->bodies.emplace_back(bodies[0]);  // listed twice: taken once
    Rigidbody* doomed = crate("Doomed", {0, 0.2f, 2});
    z->bodies.emplace_back(doomed);
    z->gameObject()->SetActive(true);
    Collider* p = player();
    p->transform()->setPosition({0, 0, -6});
    rt.tick();
    const double entry = Time::time;
    z->OnTriggerEnter(p);
    runTo(entry + 1);
    Destroy(doomed->gameObject());
    runTo(entry + 2.45);
    for (Rigidbody* b : bodies) {
        EXPECT_FALSE(b->useGravity());
        EXPECT_FLOAT_EQ(b->drag(), 2);
        const float lift = b->transform()->position().y - 0.2f;
        EXPECT_GE(lift, 0.9f);
        EXPECT_LE(lift, 2.1f);
    }
    runTo(entry + 2.6);
    std::vector<float> speeds;
    for (Rigidbody* b : bodies) {
        EXPECT_LT(b->velocity().z, -1) << "towards the player";
        speeds.push_back(b->velocity().magnitude());
    }
    EXPECT_NE(speeds[0], speeds[1]);  // each its own strength
    runTo(entry + 3.6);
    ASSERT_EQ(phases.size(), 4u);
    for (Rigidbody* b : bodies) {
        EXPECT_TRUE(b->useGravity());
        EXPECT_FLOAT_EQ(b->drag(), 0.5f);
        EXPECT_FLOAT_EQ(b->angularDrag(), 0.05f);
    }
}

TEST_F(Zone, TheSearchFindsBodiesBySphereOrBoxWithTheZoneScale) {
    struct Case {
        const char* shape;
        Vector3 scale;
        std::vector<float> inside, outside;  // x of crates on the zone's axis
    } cases[] = {
        // radius 1 times the largest scale, 3
        {"sphere", {1, 3, 1}, {2.5f}, {3.6f}},
        // a box of size 1 at scale 2 reaches 2 m, not 1
        {"box", {2, 2, 2}, {1.7f}, {2.5f}},
        {"capsule", {1, 1, 1}, {}, {0.0f}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shape);
        ParanormalZone* z = zone(true);
        GameObject* go = z->gameObject();
        go->transform()->setLocalScale(c.scale);
        if (std::string(c.shape) == "sphere")
            go->AddComponent<SphereCollider>()->setRadius(1);
        else if (std::string(c.shape) == "capsule")
            z->autoSearchCollider = go->AddComponent<CapsuleCollider>();
        if (std::string(c.shape) != "capsule")
            z->autoSearchCollider = go->GetComponents<Collider>().back();
        std::vector<Rigidbody*> in, out;
        for (float x : c.inside) in.push_back(crate("In", {x, 0, 0}));
        for (float x : c.outside) out.push_back(crate("Out", {x, 0, 0}));
        if (!in.empty()) in.back()->gameObject()->AddComponent<SphereCollider>()->setRadius(0.1f);
        LogCapture log;
        go->SetActive(true);
        rt.tick();
        EXPECT_EQ(z->bodies.size(), in.size());  // one with two colliders counts once
        for (Rigidbody* b : in)
            EXPECT_EQ(std::count(z->bodies.begin(), z->bodies.end(), Ref<Rigidbody>(b)), 1);
        EXPECT_EQ(log.contains("For auto body adding you should use only box or sphere colliders"),
                  std::string(c.shape) == "capsule");
        for (Rigidbody* b : in) Destroy(b->gameObject());
        for (Rigidbody* b : out) Destroy(b->gameObject());
        Destroy(go);
        rt.tick();
    }
}

}  // namespace
