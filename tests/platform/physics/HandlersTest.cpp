// Contacts and trigger overlaps are gathered only for pairs that a behaviour hears of (on the
// collider's object or on its rigid body's): the hooks still fire wherever a handler sits, and
// bodies that no one listens to still collide.
#include <functional>

#include "PhysicsTestSupport.h"

using namespace engine;
using namespace phystest;

namespace {

class Handlers : public PhysicsTest {};

// Overrides no physics hook.
class Bystander : public Behaviour {
public:
    void Update() override {}
    ENGINE_REFLECT(Bystander)
};

}  // namespace

TEST_F(Handlers, CollisionHooksFireWhereverAHandlerSitsAndBodiesCollideAnyway) {
    struct Case {
        const char* where;
        std::function<void(GameObject* floor, GameObject* rig, GameObject* ball)> listen;
        Strings heard;
    };
    const Case cases[] = {
        {"on the falling body",
         [](auto*, auto*, GameObject* b) { b->AddComponent<Probe>(); },
         {"ball.hit:floor"}},
        {"on the floor only",
         [](GameObject* f, auto*, auto*) { f->AddComponent<Probe>(); },
         {"floor.hit:ball"}},
        {"on the rigid body's object, above the collider",
         [](auto*, GameObject* r, auto*) { r->AddComponent<Probe>(); },
         {"rig.hit:floor"}},
        {"beside a component that was removed",
         [](auto*, auto*, GameObject* b) {
             b->AddComponent<Probe>();
             DestroyImmediate(b->AddComponent<Bystander>());
         },
         {"ball.hit:floor"}},
        {"nowhere", [](auto*, auto*, auto*) {}, {}},
    };
    for (const Case& c : cases) {
        GameObject* floor = box("floor", {0, -0.5f, 0}, {20, 1, 20})->gameObject();
        GameObject* rig = object("rig", {0, 1.5f, 0});
        rig->AddComponent<Rigidbody>();
        GameObject* ball = object("ball", {0, 1.5f, 0}, rig);
        ball->AddComponent<SphereCollider>();
        c.listen(floor, rig, ball);
        steps(60);
        EXPECT_EQ(take(), c.heard) << c.where;
        EXPECT_NEAR(rig->transform()->position().y, 0.5f, 0.02f) << c.where;
        DestroyImmediate(floor);
        DestroyImmediate(rig);
        steps(1);
        take();  // the parting that the removal brings
    }
}

TEST_F(Handlers, TriggerHooksFireOnTheSideThatListens) {
    struct Case {
        bool zoneListens, ballListens;
        Strings heard;
    };
    const Case cases[] = {
        {true, false, {"zone.enter:ball", "zone.exit:ball"}},
        {false, true, {"ball.enter:zone", "ball.exit:zone"}},
        {false, false, {}},
    };
    for (const Case& c : cases) {
        BoxCollider* zone = box("zone", {0, 0, 3}, Vector3::one, true);
        SphereCollider* ball = this->ball("ball", {0, 0, 0.05f});
        body(ball)->setVelocity({0, 0, 5});
        if (c.zoneListens) probe(zone);
        if (c.ballListens) probe(ball);
        steps(50);
        Strings heard;
        for (const std::string& line : take())
            if (line.find(".stay:") == std::string::npos) heard.push_back(line);
        EXPECT_EQ(heard, c.heard) << c.zoneListens << c.ballListens;
        EXPECT_GT(ball->transform()->position().z, 4.5f);  // a trigger stops nothing
        DestroyImmediate(zone->gameObject());
        DestroyImmediate(ball->gameObject());
    }
}

// A listener that comes while the bodies already rest on each other hears the contact begin.
TEST_F(Handlers, AHandlerAddedDuringAContactHearsItsEnter) {
    box("floor", {0, -0.5f, 0}, {20, 1, 20});
    SphereCollider* ball = this->ball("ball", {0, 0.5f, 0});
    body(ball, true);
    steps(20);
    probe(ball);
    steps(5);
    EXPECT_EQ(take(), (Strings{"ball.hit:floor"}));
}
