// Colliders as components: level data, following their objects, static ones, bounds,
// switching on and off, the null-safe helper.
#include "PhysicsTestSupport.h"
#include "platform/scene/SceneLoader.h"

using namespace engine;
using namespace phystest;

namespace {

class Colliders : public PhysicsTest {
protected:
    // Casts with the default range, mask and trigger setting, so a trigger box counts as a hit
    // here. A miss gives an empty string, which lets one EXPECT_EQ check either what was hit or
    // that nothing was.
    static std::string hitName(Vector3 from, Vector3 dir) {
        RaycastHit hit;
        return Physics::Raycast(from, dir, hit) ? hit.gameObject()->name() : "";
    }
};

}  // namespace

TEST_F(Colliders, EveryTypeLoadsFromLevelData) {
    std::vector<std::string> errors;
    // Asserted rather than expected, because the lines below use what Find and GetComponent return
    // without a null check. The message reads errors[0] only when the list has an entry.
    ASSERT_TRUE(SceneLoader::loadText(R"({"objects": [
      {"name": "crate", "position": [0, 0, 5], "components": [
        {"type": "BoxCollider", "isTrigger": true, "center": [0, 1, 0], "size": [2, 2, 2]},
        {"type": "Rigidbody", "mass": 3, "drag": 0.5, "angularDrag": 1, "useGravity": false,
         "isKinematic": true, "maxAngularVelocity": 20, "constraints": "FreezeRotation"}]},
      {"name": "orb", "position": [5, 0, 0], "components": [
        {"type": "SphereCollider", "center": [0, 0, 1], "radius": 0.25}]},
      {"name": "pole", "position": [-5, 0, 0], "components": [
        {"type": "CapsuleCollider", "radius": 0.2, "height": 3, "direction": 0}]},
      {"name": "block", "position": [0, -5, 0], "static": true, "components": [
        {"type": "MeshCollider", "sharedMesh": "Cube", "convex": true}]},
      {"name": "hero", "position": [0, 5, 0], "components": [
        {"type": "CharacterController", "radius": 0.4, "height": 1.8, "slopeLimit": 30,
         "stepOffset": 0.2, "skinWidth": 0.05, "center": [0, 0.9, 0]}]}
    ]})",
                                      "inline.json", errors))
        << (errors.empty() ? "" : errors[0]);
    auto* crate = GameObject::Find("crate")->GetComponent<BoxCollider>();
    EXPECT_TRUE(crate->isTrigger());
    EXPECT_EQ(crate->size(), (Vector3{2, 2, 2}));
    auto* rb = crate->attachedRigidbody();
    ASSERT_NE(rb, nullptr);
    EXPECT_EQ(rb->mass(), 3);
    EXPECT_EQ(rb->drag(), 0.5f);
    EXPECT_TRUE(rb->isKinematic());
    EXPECT_EQ(rb->constraints(), RigidbodyConstraints::FreezeRotation);
    auto* hero = GameObject::Find("hero")->GetComponent<CharacterController>();
    EXPECT_EQ(hero->slopeLimit(), 30);
    EXPECT_EQ(hero->stepOffset(), 0.2f);
    EXPECT_EQ(hero->center(), (Vector3{0, 0.9f, 0}));

    // Each shape sits where its fields put it.
    EXPECT_EQ(hitName({0, 1, 0}, {0, 0, 1}), "crate");  // trigger box, centre raised
    EXPECT_EQ(hitName({5, 0, 3}, {0, 0, -1}), "orb");   // z 0.75..1.25
    // Starts just short of the sphere's side at z 0.75 and heads away from it. Were the centre
    // offset ignored, the sphere would fill z -0.25..0.25 and this ray would hit it.
    EXPECT_EQ(hitName({5, 0, 0.7f}, {0, 0, -1}), "");
    EXPECT_EQ(hitName({-3.4f, 0, 0}, {-1, 0, 0}), "pole");  // along x: reaches x -3.5
    // Crosses the pole from the side, where its surface is at y 0.2. A capsule left upright would
    // reach y 1.5 and the ray would start inside it.
    EXPECT_EQ(hitName({-5, 1, 0}, {0, -1, 0}), "pole");
    // At (0.4, 0.4) the ray is 0.57 m off the middle: within the cube's corner, but outside a
    // round shape of radius 0.5.
    EXPECT_EQ(hitName({0.4f, -3, 0.4f}, {0, -1, 0}), "block");  // the unit cube mesh
    // The capsule is centred at y 5.9 and reaches from y 5 to 6.8; x 0.3 lies within its radius of
    // 0.4. A character controller thus answers rays as other colliders do.
    EXPECT_EQ(hitName({0.3f, 8, 0}, {0, -1, 0}), "hero");
}

// Poses reach the physics world at a step, not when the transform is set, so the new poses are
// checked after a tick. The leaf starts across x 0..2 at z 5, in front of the wall's face at z
// 7.5.
TEST_F(Colliders, FollowTheirObjectsPoseScaleAndParentAtTheNextStep) {
    GameObject* hinge = object("hinge", {0, 0, 5});
    GameObject* leaf = object("leaf", {1, 0, 5}, hinge);
    leaf->AddComponent<BoxCollider>()->setSize({2, 2, 0.2f});
    GameObject* wall = object("wall", {0, 0, 8});
    wall->setStatic(true);
    wall->AddComponent<BoxCollider>()->setSize({10, 10, 1});
    rt.tick(0.02);
    EXPECT_EQ(hitName({1, 0, 0}, {0, 0, 1}), "leaf");

    // A quarter turn about y carries +x to -z: the leaf's centre goes from (1, 0, 5) to (0, 0, 4)
    // and its 2 m width now lies along z, out of the way of the ray at x 1.
    hinge->transform()->setRotation(Quaternion::Euler(0, 90, 0));  // the door swings open
    wall->transform()->setPosition({0, 0, 20});                    // static: stays put
    EXPECT_EQ(hitName({1, 0, 0}, {0, 0, 1}), "leaf");              // not before the step
    rt.tick(0.02);
    EXPECT_EQ(hitName({1, 0, 0}, {0, 0, 1}), "wall");
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({0, 0, 0}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "leaf");  // now it runs along z from z 3 to 5
    EXPECT_NEAR(hit.distance, 3, 1e-4);
    ASSERT_TRUE(Physics::Raycast({3, 0, 0}, {0, 0, 1}, hit));
    EXPECT_NEAR(hit.distance, 7.5f, 1e-4);  // the static wall where it was

    // Scaling the hinge along its own x moves the leaf 3 m out and stretches it to 6 m, which
    // now runs along world z from -1 to 5.
    hinge->transform()->setLocalScale({3, 1, 1});
    rt.tick(0.02);
    // Starts at z -5 to be outside the stretched box; from the origin the ray would begin inside
    // it.
    ASSERT_TRUE(Physics::Raycast({0, 0, -5}, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "leaf");
    EXPECT_NEAR(hit.distance, 4, 1e-4);
}

// Bounds are read with no tick after the transform changes, so they come from the current pose,
// unlike what rays see. The extents are half sizes.
TEST_F(Colliders, BoundsCoverTheShapeInTheWorld) {
    auto* b = box("b", {1, 2, 3}, {2, 1, 1});
    b->transform()->setRotation(Quaternion::Euler(0, 90, 0));
    Bounds bb = b->bounds();
    EXPECT_NEAR((bb.center - Vector3{1, 2, 3}).magnitude(), 0, 1e-5);
    // Half of 2 x 1 x 1 is (1, 0.5, 0.5), and the quarter turn swaps x and z.
    EXPECT_NEAR((bb.extents - Vector3{0.5f, 0.5f, 1}).magnitude(), 0, 1e-5);

    auto* s = ball("s", {}, 0.5f);
    // The shape stays a sphere under uneven scale: the largest factor, 3, gives a radius of 0.5 *
    // 3 = 1.5 on each axis. The centre offset follows its own axis, 1 * 3 along y.
    s->transform()->setLocalScale({1, 3, 2});
    s->setCenter({0, 1, 0});
    bb = s->bounds();
    EXPECT_NEAR((bb.center - Vector3{0, 3, 0}).magnitude(), 0, 1e-5);
    EXPECT_NEAR((bb.extents - Vector3{1.5f, 1.5f, 1.5f}).magnitude(), 0, 1e-5);

    auto* c = object("c", {})->AddComponent<CapsuleCollider>();
    c->setDirection(0);
    c->setRadius(0.5f);
    // The height includes the round ends, so 4 gives a half length of 2 along x, not 2.5.
    c->setHeight(4);
    bb = c->bounds();
    EXPECT_NEAR((bb.extents - Vector3{2, 0.5f, 0.5f}).magnitude(), 0, 1e-5);
}

TEST_F(Colliders, LeaveTheWorldWhenDisabledDeactivatedOrDestroyed) {
    auto* b = box("b", {0, 0, 5});
    EXPECT_EQ(hitName({}, {0, 0, 1}), "b");
    b->setEnabled(false);
    EXPECT_EQ(hitName({}, {0, 0, 1}), "");
    b->setEnabled(true);
    EXPECT_EQ(hitName({}, {0, 0, 1}), "b");
    b->gameObject()->SetActive(false);
    EXPECT_EQ(hitName({}, {0, 0, 1}), "");
    // Active again before Destroy, so that the last miss comes from the destruction alone.
    b->gameObject()->SetActive(true);
    Destroy(b->gameObject());
    EXPECT_EQ(hitName({}, {0, 0, 1}), "b");  // until the end of the frame
    rt.tick(0.02);
    EXPECT_EQ(hitName({}, {0, 0, 1}), "");
}

TEST_F(Colliders, AttachedRigidbodyIsTheNearestEnabledOneAbove) {
    GameObject* cart = object("cart", {});
    auto* outer = cart->AddComponent<Rigidbody>();
    GameObject* seat = object("seat", {}, cart);
    auto* inner = seat->AddComponent<Rigidbody>();
    auto* cushion = object("cushion", {}, seat)->AddComponent<BoxCollider>();
    EXPECT_EQ(cushion->attachedRigidbody(), inner);
    // The lookup passes over the disabled body and goes on up to the cart instead of ending with
    // null, and it does so at once, without a tick.
    inner->setEnabled(false);
    EXPECT_EQ(cushion->attachedRigidbody(), outer);
    EXPECT_EQ(box("loose", {})->attachedRigidbody(), nullptr);
}

TEST_F(Colliders, SetColliderEnabledSwitchesEveryColliderAndSkipsUnsetReferences) {
    GameObject* go = object("two", {0, 0, 5});
    go->AddComponent<BoxCollider>();
    // Two colliders on one object: if just one were switched off, the ray would still hit it.
    go->AddComponent<SphereCollider>();
    setColliderEnabled(Ref<GameObject>(go), false);
    for (Collider* c : go->GetComponents<Collider>()) EXPECT_FALSE(c->enabled());
    EXPECT_EQ(hitName({}, {0, 0, 1}), "");
    setColliderEnabled(Ref<GameObject>(go), true);
    EXPECT_EQ(hitName({}, {0, 0, 1}), "two");

    // An unset reference is warned about once, so a warning already given has to be forgotten
    // before counting. The second call below then leaves the count at 1.
    resetUnsetWarnings();
    LogCapture log;
    Ref<GameObject> unset;
    setColliderEnabled(unset, false);
    setColliderEnabled(unset, false);
    EXPECT_EQ(log.count(LogLevel::Warning), 1);
}
