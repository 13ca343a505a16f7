// The mesh and its static queries: paths, nearest points, ray casts, what geometry counts.
#include <functional>

#include "NavTestSupport.h"
#include "platform/core/Mesh.h"

using namespace engine;
using namespace navtest;

namespace {

// Checks the static queries against floors and walls whose answers can be worked out by hand.
// Expected points follow from the geometry less the default agent radius of 0.25, which the mesh
// keeps from walls and edges. The later tests ask which objects add to the mesh, what the queries
// answer when there is none, and when it is rebuilt. A fixture or test creates its geometry first
// and then calls Build, except where the build on first use is itself under test.
TEST_F(WalledFloor, PathAroundAWallIsCompleteAndTheShortestWayRound) {
    NavMeshPath path;
    Vector3 from{-5, 0, 0}, to{5, 0, 0};
    ASSERT_TRUE(NavMesh::CalculatePath(from, to, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathComplete);
    ASSERT_GE(path.corners().size(), 3u);
    EXPECT_LT(flatDistance(path.corners().front(), from), 0.01f);
    EXPECT_LT(flatDistance(path.corners().back(), to), 0.01f);
    float maxZ = -100;
    for (Vector3 c : path.corners()) maxZ = std::max(maxZ, c.z);
    // The wall ends at z = 4, so a path that rounds this end must have a corner beyond it. The
    // starting value of -100 lies below any point of the floor.
    EXPECT_GT(maxZ, 4) << "goes round the near (+z) end of the wall";

    // Any detour is longer: round the far end, or through a point off the straight way.
    NavMeshPath a, b;
    ASSERT_TRUE(NavMesh::CalculatePath(from, {0, 0, -8}, NavMesh::AllAreas, a));
    ASSERT_TRUE(NavMesh::CalculatePath({0, 0, -8}, to, NavMesh::AllAreas, b));
    // The far detour goes through z = -8, past the wall's other end at -6, and measures about 2 x
    // 9.4 = 18.9 m. The near way is about 6.2 + 1 + 6.2 = 13.4 m.
    float around = pathLength(a) + pathLength(b);
    EXPECT_LT(pathLength(path), around);
    EXPECT_GT(pathLength(path), 10.f);  // longer than the straight line through the wall
}

TEST_F(WalledFloor, RaycastStopsAtTheWallEdge) {
    NavMeshHit hit;
    // Raycast returns true when the way is blocked, the opposite of a "can reach" answer.
    EXPECT_TRUE(NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_TRUE(hit.hit);
    // The wall's face is at x = -0.25, and the mesh keeps an agent radius (0.25) from it.
    EXPECT_NEAR(hit.position.x, -0.5f, 0.15f);
    EXPECT_NEAR(hit.normal.x, -1, 0.05f);
    // From x = -5 to the mesh edge at -0.5 is 4.5 m. The normal above points back at the caller,
    // along -x.
    EXPECT_NEAR(hit.distance, 4.5f, 0.15f);

    EXPECT_FALSE(NavMesh::Raycast({-5, 0, 6}, {5, 0, 6}, hit, NavMesh::AllAreas));
    EXPECT_FALSE(hit.hit);
    // At z = 6 the ray clears the wall's end, and an unblocked ray reports its target as the
    // position.
    EXPECT_LT(flatDistance(hit.position, {5, 0, 6}), 0.01f);

    // A ray that starts off the mesh (inside the wall) is blocked where it starts.
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas));
    EXPECT_EQ(hit.distance, 0);
}

TEST_F(WalledFloor, SamplePositionFindsTheNearestPointWithinTheDistance) {
    struct Case {
        Vector3 from;
        float maxDistance;
        bool found;
        Vector3 at;
    } cases[] = {
        {{-5, 0.5f, 0}, 1, true, {-5, 0, 0}},  // above the floor
        {{-5, 0.5f, 0}, 0.3f, false, {}},      // the floor is further than that
        {{0, 0, 0}, 1, true, {-0.5f, 0, 0}},   // inside the wall: the nearest side
        {{-5, 0, 20}, 5, false, {}},           // far off the floor's edge
        {{-5, 0, 20}, Mathf::Infinity, true, {-5, 0, 9.75f}},
        {{-5, 0, 0}, 0, false, {}},
    };
    // The infinite search from z = 20 shows where an expected point comes from: the floor ends at
    // z = 10, less the 0.25 radius gives 9.75.
    for (const Case& c : cases) {
        NavMeshHit hit;
        bool found = NavMesh::SamplePosition(c.from, hit, c.maxDistance, NavMesh::AllAreas);
        EXPECT_EQ(found, c.found) << c.from.x << "," << c.from.y << "," << c.from.z;
        EXPECT_EQ(hit.hit, c.found);
        // Rows that find nothing leave the expected point unset, so there is no position to
        // compare. A wrong result has already been reported above.
        if (!found || !c.found) continue;
        EXPECT_LT(Vector3::Distance(hit.position, c.at), 0.15f);
        // The distance is the full 3D one from the query point, height included: 0.5 for the first
        // row, which starts half a metre above the floor.
        EXPECT_NEAR(hit.distance, Vector3::Distance(hit.position, c.from), 1e-4f);
        // The mask holds the bit of the area hit and not its index, so area 0 gives 1 << 0 = 1.
        EXPECT_EQ(hit.mask, 1) << "the floor is Walkable, area 0";
    }
}

TEST_F(NavTest, UnreachableTargetsGivePartialPathsToTheNearestReachablePoint) {
    islands();
    // The pillar covers x from -6.5 to -3.5. Coming from x = -8, the path can get no nearer than
    // -6.5 - 0.25 = -6.75, the end expected below.
    block("pillar", {-5, 1.5f, 0}, {3, 3, 3});
    NavMesh::Build();
    struct Case {
        const char* what;
        Vector3 target;
        Vector3 end;  // where the partial path stops
    } cases[] = {
        {"other island", {5, 0, 0}, {-1.25f, 0, 0}},
        {"inside a pillar", {-5, 0, 0}, {-6.75f, 0, 0}},
        {"in the void", {-8, 0, 30}, {-8, 0, 4.75f}},
    };
    for (const Case& c : cases) {
        NavMeshPath path;
        // A partial path still counts as an answer, so the call returns true and only the status
        // tells it from a complete one.
        EXPECT_TRUE(NavMesh::CalculatePath({-8, 0, 0}, c.target, NavMesh::AllAreas, path))
            << c.what;
        EXPECT_EQ(path.status(), NavMeshPathStatus::PathPartial) << c.what;
        ASSERT_FALSE(path.corners().empty()) << c.what;
        EXPECT_LT(flatDistance(path.corners().back(), c.end), 0.4f) << c.what;
    }
}

TEST_F(NavTest, AStartOffTheMeshOrNoMeshGivesNoAnswer) {
    // No walkable geometry at all: an empty mesh.
    NavMesh::Build();
    EXPECT_TRUE(NavMesh::empty());
    NavMeshPath path;
    NavMeshHit hit;
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_TRUE(path.corners().empty());
    // Even an unlimited search finds nothing on an empty mesh, while Raycast below reports the way
    // as blocked.
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, Mathf::Infinity, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::Raycast({0, 0, 0}, {1, 0, 0}, hit, NavMesh::AllAreas));

    floor("floor", -5, 5, -5, 5);
    NavMesh::Build();
    EXPECT_FALSE(NavMesh::empty());
    // The start is 10 m above the floor, too far to be matched to it. Unlike an unreachable
    // target, a start off the mesh gives no partial path.
    EXPECT_FALSE(NavMesh::CalculatePath({0, 10, 0}, {1, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_EQ(path.status(), NavMeshPathStatus::PathInvalid);
    EXPECT_FALSE(
        NavMesh::CalculatePath({0, 0, 0}, {Mathf::Infinity, 0, 1}, NavMesh::AllAreas, path));
    EXPECT_FALSE(NavMesh::CalculatePath({0, 0, 0}, {1, 0, 1}, 0, path)) << "no area allowed";
}

// A mesh on an object, as the renderer's mesh filter offers it.
class TestMeshSource : public Behaviour, public IMeshSource {
public:
    Mesh* sharedMeshOf() const override { return Mesh::primitive(PrimitiveType::Plane); }
    ENGINE_REFLECT(TestMeshSource)
};

TEST_F(NavTest, OnlyStaticSolidGeometryOfActiveObjectsIsWalkedOn) {
    struct Case {
        const char* what;
        std::function<void(GameObject*)> make;
        bool walkable;
    } cases[] = {
        {"static box", [](GameObject*) {}, true},
        {"not static", [](GameObject* go) { go->setStatic(false); }, false},
        {"trigger", [](GameObject* go) { go->GetComponent<Collider>()->setIsTrigger(true); },
         false},
        {"collider disabled",
         [](GameObject* go) { go->GetComponent<Collider>()->setEnabled(false); }, false},
        {"object inactive", [](GameObject* go) { go->SetActive(false); }, false},
        {"renderer mesh",
         [](GameObject* go) {
             // With the collider off, the plane from TestMeshSource is the only thing left that
             // can provide ground.
             go->GetComponent<Collider>()->setEnabled(false);
             go->AddComponent<TestMeshSource>();
             go->transform()->setPosition({0, 0, 0});  // the plane lies in its object's origin
         },
         true},
    };
    for (const Case& c : cases) {
        GameObject* go = floor("ground", -5, 5, -5, 5);
        c.make(go);
        NavMesh::Build();
        NavMeshHit hit;
        EXPECT_EQ(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas), c.walkable)
            << c.what;
        // A slab left behind would still be walkable in the next round and upset the rows that
        // expect no ground.
        DestroyImmediate(go);
    }
}

TEST_F(NavTest, TheMeshFollowsTheActiveScene) {
    floor("first", -5, 5, -5, 5);
    NavMeshHit hit;
    EXPECT_TRUE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas))
        << "built on first use";
    rt.clear();
    // The new scene id marks the change of scene. No Build follows, so the next query must notice
    // that the mesh belongs to the old scene and make one from the second floor.
    rt.setActiveSceneId(rt.newSceneId());
    floor("second", 20, 30, -5, 5);
    EXPECT_FALSE(NavMesh::SamplePosition({0, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
    EXPECT_TRUE(NavMesh::SamplePosition({25, 0, 0}, hit, 0.5f, NavMesh::AllAreas));
}

}  // namespace
