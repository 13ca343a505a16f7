// The level-data names of the navigation components and the static flag the mesh is built from.
#include "NavTestSupport.h"
#include "platform/scene/SceneLoader.h"

using namespace engine;
using namespace navtest;

namespace {

// Loads navigation components from scene JSON and checks what reaches the running objects. The
// first test puts an agent and a link through SceneLoader, compares their fields, then queries the
// mesh to show that the loaded static floor and link went into it. The second copies a walking
// agent and checks that its settings carry over while its path does not.
TEST_F(NavTest, LevelDataSetsEveryAgentAndLinkField) {
    const char* scene = R"({"objects": [
      {"id": "floor", "static": true, "position": [0, -0.5, 0],
       "components": [{"type": "BoxCollider", "size": [20, 1, 20]}]},
      {"id": "from", "position": [-8, 0, 0]}, {"id": "to", "position": [8, 0, 0]},
      {"id": "link", "components": [{"type": "OffMeshLink", "startTransform": {"ref": "from"},
        "endTransform": {"ref": "to"}, "biDirectional": false, "area": 3}]},
      {"id": "monster", "components": [{"type": "NavMeshAgent", "speed": 5, "angularSpeed": 90,
        "acceleration": 12, "stoppingDistance": 1.5, "autoBraking": false, "radius": 0.3,
        "height": 1.8, "areaMask": 5, "autoTraverseOffMeshLink": false}]}]})";
    std::vector<std::string> errors;
    // The streamed message is evaluated only when the load fails, so errors.front() is not reached
    // with the empty list of a good load.
    ASSERT_TRUE(SceneLoader::loadText(scene, "nav.json", errors)) << errors.front();
    auto* a = GameObject::Find("monster")->GetComponent<NavMeshAgent>();
    EXPECT_EQ(a->speed, 5);
    EXPECT_EQ(a->angularSpeed, 90);
    EXPECT_EQ(a->acceleration, 12);
    EXPECT_EQ(a->stoppingDistance, 1.5f);
    EXPECT_FALSE(a->autoBraking);
    EXPECT_EQ(a->radius, 0.3f);
    EXPECT_EQ(a->height, 1.8f);
    EXPECT_EQ(a->areaMask, 5);
    EXPECT_FALSE(a->autoTraverseOffMeshLink);
    auto* l = GameObject::Find("link")->GetComponent<OffMeshLink>();
    // The refs in the JSON are object ids, and each must end up as the transform of the object
    // with that id.
    EXPECT_EQ(l->startTransform.get(), GameObject::Find("from")->transform());
    EXPECT_EQ(l->endTransform.get(), GameObject::Find("to")->transform());
    EXPECT_FALSE(l->biDirectional);
    EXPECT_EQ(l->area, 3);

    NavMeshHit hit;
    // Nothing has called Build, so this query has to bring the mesh about. The slab is 1 high and
    // centred at y = -0.5, which puts its top at y = 0, within the 0.5 searched.
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas))
        << "the static floor is walkable";
    EXPECT_EQ(NavMesh::stats().offMeshLinks, 1);
}

TEST_F(NavTest, ACopiedAgentStartsAfresh) {
    openFloor();
    NavMeshAgent* a = agent("original", {-5, 0, 0});
    a->speed = 2;
    a->SetDestination({5, 0, 0});
    rt.tick();
    NavMeshAgent* copy = Instantiate(a, {-5, 0, 5}, Quaternion::identity);
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->speed, 2);
    EXPECT_FALSE(copy->hasPath());
    copy->SetDestination({-5, 0, -5});
    rt.runFor(1);
    // At speed 2 one second allows up to 2 m, so the half metre asked for leaves room for speeding
    // up.
    EXPECT_GT(a->transform()->position().x, -4.5f) << "the original walks on to its goal";
    EXPECT_LT(copy->transform()->position().z, 4.5f) << "the copy to its own";
    // The copy's goal lies straight along -z. Any drift in x would mean it was heading for the
    // original's goal at x = 5.
    EXPECT_NEAR(copy->transform()->position().x, -5, 0.05f);
}

}  // namespace
