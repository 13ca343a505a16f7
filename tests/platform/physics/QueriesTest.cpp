// Ray, sweep and overlap queries: hits and misses, masks, triggers, order, starting inside.
#include <atomic>
#include <cstdlib>
#include <new>

#include "PhysicsTestSupport.h"
#include "platform/physics/PhysicsWorld.h"

using namespace engine;
using namespace phystest;

namespace {

// Every operator new in this test program, so that a query that allocates shows up.
std::atomic<long> gNews{0};

}  // namespace

// Counting only; GCC cannot tell that the pairs below match each other.
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(size_t n) {
    // Relaxed order is enough, as the count guards no other data.
    gNews.fetch_add(1, std::memory_order_relaxed);
    // malloc may return null for a size of 0, which would look like a failure here; asking for 1
    // byte avoids that.
    if (void* p = std::malloc(n ? n : 1)) return p;
    throw std::bad_alloc();
}
// Replaced as well so that nothrow requests are counted; a failure is returned as null instead of
// thrown.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
    gNews.fetch_add(1, std::memory_order_relaxed);
    return std::malloc(n ? n : 1);
}
// Both forms of delete must be replaced along with new: the memory comes from malloc and has to go
// back through free, and the compiler may call either the plain or the sized one.
void operator delete(void* p) noexcept {
    std::free(p);
}
void operator delete(void* p, size_t) noexcept {
    std::free(p);
}

namespace {

// A row of walls along +z from the origin, and two round shapes off to the sides.
class Queries : public PhysicsTest {
protected:
    // Boxes give full sizes, so a face lies half a size from the centre: the pool at z 11, 1 m
    // thick, begins at z 10.5. The distances expected in the tests below follow from these places.
    Queries() {
        box("ghost", {0, 0, 2}, {4, 4, 0.5f}, true);                      // a trigger: z 1.75..2.25
        box("wall", {0, 0, 5}, {4, 4, 1});                                // z 4.5..5.5
        box("skipped", {0, 0, 8}, {4, 4, 1})->gameObject()->setLayer(2);  // Ignore Raycast
        box("pool", {0, 0, 11}, {4, 4, 1})->gameObject()->setLayer(4);    // Water
        ball("ball", {10, 0, 0}, 1);
        auto* pill = object("pill", {-10, 0, 0})->AddComponent<CapsuleCollider>();
        pill->setRadius(0.5f);
        pill->setHeight(3);  // y -1.5..1.5
    }
    // Sets one bit per layer number: {4} gives 16, {2} gives 4, and {2, 4} would give 20. An empty
    // list gives 0, which matches no layer.
    static LayerMask layers(std::initializer_list<int> list) {
        LayerMask m{0};
        for (int l : list) m.value |= 1u << l;
        return m;
    }
};

// One ray and its expected result. The direction need not have unit length, and distance and
// normal are not looked at when no hit is expected.
struct RayCase {
    const char* name;
    Vector3 origin, direction;
    float maxDistance;
    LayerMask mask;
    QueryTriggerInteraction triggers;
    bool globalHitsTriggers;
    const char* expected;  // nullptr: no hit
    float distance;
    Vector3 normal;
};

// Short names that keep the table's rows readable. Use defers to the setting that
// globalHitsTriggers switches; the other two override it.
const QueryTriggerInteraction Use = QueryTriggerInteraction::UseGlobal;
const QueryTriggerInteraction Skip = QueryTriggerInteraction::Ignore;
const QueryTriggerInteraction Hit = QueryTriggerInteraction::Collide;
const LayerMask Default = Physics::DefaultRaycastLayers;
const float Far = Physics::kInfinity;

}  // namespace

TEST_F(Queries, RaycastTable) {
    const RayCase cases[] = {
        {"triggers hit by default",
         {},
         {0, 0, 1},
         Far,
         Default,
         Use,
         true,
         "ghost",
         1.75f,
         {0, 0, -1}},
        {"trigger option ignore",
         {},
         {0, 0, 1},
         Far,
         Default,
         Skip,
         true,
         "wall",
         4.5f,
         {0, 0, -1}},
        {"global setting off", {}, {0, 0, 1}, Far, Default, Use, false, "wall", 4.5f, {0, 0, -1}},
        {"trigger option collide beats the setting",
         {},
         {0, 0, 1},
         Far,
         Default,
         Hit,
         false,
         "ghost",
         1.75f,
         {0, 0, -1}},
        {"too short", {}, {0, 0, 1}, 1.7f, Default, Use, true, nullptr, 0, {}},
        {"just long enough", {}, {0, 0, 1}, 4.6f, Default, Skip, true, "wall", 4.5f, {0, 0, -1}},
        {"mask picks a layer",
         {},
         {0, 0, 1},
         Far,
         Queries::layers({4}),
         Use,
         true,
         "pool",
         10.5f,
         {0, 0, -1}},
        {"Ignore Raycast when asked for",
         {},
         {0, 0, 1},
         Far,
         Queries::layers({2}),
         Use,
         true,
         "skipped",
         7.5f,
         {0, 0, -1}},
        {"starting inside a box skips it (and the default mask skips Ignore Raycast)",
         {0, 0, 5},
         {0, 0, 2},
         Far,
         Default,
         Use,
         true,
         "pool",
         5.5f,
         {0, 0, -1}},
        {"empty mask", {}, {0, 0, 1}, Far, LayerMask{0}, Use, true, nullptr, 0, {}},
        {"sphere front", {10, 0, -5}, {0, 0, 1}, Far, Default, Use, true, "ball", 4, {0, 0, -1}},
        {"sphere from inside", {10, 0, 0}, {0, 0, 1}, Far, Default, Use, true, nullptr, 0, {}},
        {"sphere missed by a hair",
         {11.01f, 0, -5},
         {0, 0, 1},
         Far,
         Default,
         Use,
         true,
         nullptr,
         0,
         {}},
        {"capsule end cap",
         {-10, 5, 0},
         {0, -3, 0},
         Far,
         Default,
         Use,
         true,
         "pill",
         3.5f,
         {0, 1, 0}},
        {"capsule side",
         {-15, 0.5f, 0},
         {1, 0, 0},
         Far,
         Default,
         Use,
         true,
         "pill",
         4.5f,
         {-1, 0, 0}},
        {"pointing away", {0, 0, -1}, {0, 0, -1}, Far, Default, Use, true, nullptr, 0, {}},
    };
    for (const RayCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Set for each row, so that no row depends on the one before it.
        Physics::setQueriesHitTriggers(c.globalHitsTriggers);
        RaycastHit hit;
        bool got = Physics::Raycast(c.origin, c.direction, hit, c.maxDistance, c.mask, c.triggers);
        // Asserted, because a wrong answer here would leave the lines below reading a hit that was
        // never filled in.
        ASSERT_EQ(got, c.expected != nullptr);
        if (!got) continue;
        EXPECT_EQ(hit.gameObject()->name(), c.expected);
        EXPECT_NEAR(hit.distance, c.distance, 1e-4);
        EXPECT_NEAR((hit.normal - c.normal).magnitude(), 0, 1e-4);
        // The distance is in metres along the normalised direction, not in multiples of the vector
        // given. The ray from z 5 along {0, 0, 2} meets the pool at 5 + 5.5 = 10.5; counted in
        // lengths of 2 the distance would be 2.75.
        EXPECT_NEAR((hit.point - (c.origin + c.direction.normalized() * c.distance)).magnitude(), 0,
                    1e-4);
    }
}

TEST_F(Queries, RaycastAllIsNearestFirstAndNonAllocKeepsTheNearest) {
    // Cast backwards from z 20, so the nearest is the box that was created after the others in the
    // row, and creation order cannot pass for sorting. AllLayers brings in the box on the Ignore
    // Raycast layer.
    auto hits = Physics::RaycastAll({0, 0, 20}, {0, 0, -1}, Far, Physics::AllLayers,
                                    QueryTriggerInteraction::Collide);
    Strings names;
    for (auto& h : hits) names.push_back(h.gameObject()->name());
    EXPECT_EQ(names, (Strings{"pool", "skipped", "wall", "ghost"}));
    // The pool's far face is at z 11.5, and 20 - 11.5 = 8.5.
    EXPECT_NEAR(hits[0].distance, 8.5f, 1e-4);

    // Three boxes lie within the default mask but there are two slots: the ghost, farthest from
    // the ray's start, is the one left out.
    RaycastHit two[2];
    EXPECT_EQ(Physics::RaycastNonAlloc({0, 0, 20}, {0, 0, -1}, two), 2);
    EXPECT_EQ(two[0].gameObject()->name(), "pool");
    EXPECT_EQ(two[1].gameObject()->name(), "wall");  // Ignore Raycast is not in the default mask
}

TEST_F(Queries, SweepsStopAtTheFirstSurfaceAndSkipWhatTheyStartIn) {
    RaycastHit hit;
    // Triggers are skipped here, as the ghost stands in front of the wall and would be met first.
    ASSERT_TRUE(Physics::SphereCast({0, 0, -3}, 1, {0, 0, 1}, hit, Far, Default, Skip));
    EXPECT_EQ(hit.gameObject()->name(), "wall");
    EXPECT_NEAR(hit.distance, 6.5f, 1e-3);  // the centre stops one radius before z 4.5
    EXPECT_NEAR(hit.normal.z, -1, 1e-3);

    ASSERT_TRUE(Physics::SphereCast({0, 0, 5}, 0.5f, {0, 0, 1}, hit));
    EXPECT_EQ(hit.gameObject()->name(), "pool");  // the wall it starts in does not count
    // The pool's face is at z 10.5, so the centre stops at z 10, having moved 5 m.
    EXPECT_NEAR(hit.distance, 5, 1e-3);

    // The sphere's lowest point is at y 4.5, well above the wall's top at y 2.
    EXPECT_FALSE(Physics::SphereCast({0, 5, -3}, 0.5f, {0, 0, 1}, hit, 20, Default, Skip));
    // The two points are the centres of the end caps, so the capsule reaches 0.25 below the lower
    // one, to y 1.75, and meets the wall below its top at y 2.
    ASSERT_TRUE(
        Physics::CapsuleCast({0, 2, -3}, {0, 4, -3}, 0.25f, {0, 0, 1}, hit, 20, Default, Skip));
    EXPECT_EQ(hit.gameObject()->name(), "wall");  // the lower end reaches the wall's top edge
}

TEST_F(Queries, OverlapsFindTouchingCollidersOnly) {
    auto names = [](const std::vector<Collider*>& cs) {
        Strings out;
        for (Collider* c : cs) out.push_back(c->gameObject()->name());
        // Sorted, so that the comparisons do not depend on the order in which colliders are found.
        std::sort(out.begin(), out.end());
        return out;
    };
    // Covers z 2.6..4.6: past the ghost's end at 2.25 and just into the wall at 4.5. Moved back to
    // 3.4 it covers 2.4..4.4 and fits in the gap between them.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 3.6f}, 1)), (Strings{"wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 3.4f}, 1)), Strings{});
    // The larger radius covers z 1.4..4.6 and so touches both neighbours.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 3}, 1.6f)), (Strings{"ghost", "wall"}));
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 3}, 1.6f, Physics::AllLayers, Skip)),
              (Strings{"wall"}));
    // Covers z 7.5..11.5, which also reaches the box on layer 2; the mask leaves just the pool.
    EXPECT_EQ(names(Physics::OverlapSphere({0, 0, 9.5f}, 2, LayerMask{1u << 4})),
              (Strings{"pool"}));

    // A long thin box next to the ball touches it only when turned to run along z.
    Vector3 half{3, 0.1f, 0.1f};
    // These are half sizes. Unturned, the box covers z 3.4..3.6 while the ball ends at z 1;
    // turned, it covers z 0.5..6.5 and reaches into the ball.
    EXPECT_EQ(names(Physics::OverlapBox({10, 0, 3.5f}, half)), Strings{});
    EXPECT_EQ(names(Physics::OverlapBox({10, 0, 3.5f}, half, Quaternion::Euler(0, 90, 0))),
              (Strings{"ball"}));
    // The capsule's top is at y 1.5. The sphere's lowest point is at y 1.4 here and at 1.6 on the
    // next line.
    EXPECT_TRUE(Physics::CheckSphere({-10, 1.9f, 0}, 0.5f));
    EXPECT_FALSE(Physics::CheckSphere({-10, 2.1f, 0}, 0.5f));
}

TEST_F(Queries, SeeCollidersAddedThisFrameAndMovedAfterAStep) {
    RaycastHit hit;
    auto* late = box("late", {0, 0, -5});
    // No tick has run since the box was added, so the query itself must take new colliders into
    // account.
    ASSERT_TRUE(Physics::Raycast({}, {0, 0, -1}, hit));
    EXPECT_EQ(hit.collider, late);
    late->transform()->setPosition({0, 0, -3});
    steps(2);
    ASSERT_TRUE(Physics::Raycast({}, {0, 0, -1}, hit));
    // The box now spans z -3.5..-2.5. Unlike a new collider, a moved one is looked for after
    // stepping.
    EXPECT_NEAR(hit.distance, 2.5f, 1e-4);
    late->gameObject()->SetActive(false);
    EXPECT_FALSE(Physics::Raycast({}, {0, 0, -1}, hit));
}

TEST_F(Queries, MeshesAreHitOnTheirFrontFacesOnly) {
    // One triangle facing up, wound clockwise as seen from above.
    Mesh tri;
    tri.vertices = {{-5, 0, -5}, {-5, 0, 5}, {5, 0, -5}};
    tri.triangles = {0, 1, 2};
    auto* mc = object("plate", {0, -3, 0})->AddComponent<MeshCollider>();
    // The mesh is handed over by address and is a local of this test, while the fixture's runtime
    // lives on after it; hence the deactivation at the end.
    mc->setSharedMesh(&tri);
    RaycastHit hit;
    ASSERT_TRUE(Physics::Raycast({-2, 0, -2}, Vector3::down, hit));
    EXPECT_EQ(hit.collider, mc);
    EXPECT_NEAR(hit.distance, 3, 1e-4);
    EXPECT_NEAR(hit.normal.y, 1, 1e-4);
    // The plate is 3 m above the start, well within the limit of 5, so the miss is due to the face
    // pointing away and not to the range.
    EXPECT_FALSE(Physics::Raycast({-2, -6, -2}, Vector3::up, hit, 5));
    mc->gameObject()->SetActive(false);  // before the mesh goes out of scope
}

TEST_F(Queries, NonAllocQueriesDoNotAllocate) {
    RaycastHit hits[4];
    Collider* found[4];
    RaycastHit hit;
    auto run = [&] {
        for (int i = 0; i < 200; ++i) {
            // Walks over a grid of x -3..3 and y -2..2. As 7 and 5 share no factor, 35 different
            // origins come up before they repeat; those at x 3 or -3 pass beside the row of walls,
            // so misses are run as well as hits.
            Vector3 o{float(i % 7) - 3, float(i % 5) - 2, -4};
            Physics::Raycast(o, {0, 0, 1}, hit);
            Physics::RaycastNonAlloc(o, {0, 0, 1}, hits);
            Physics::SphereCast(o, 0.3f, {0, 0, 1}, hit);
            Physics::OverlapSphereNonAlloc(o + Vector3{0, 0, 8}, 0.7f, found);
            Physics::OverlapBoxNonAlloc(o + Vector3{0, 0, 8}, {0.5f, 0.5f, 0.5f}, found);
            Physics::CheckSphere({10, 0, 1}, 0.5f);
        }
    };
    // Both passes make the same calls, so storage that grew to fit the first is large enough for
    // the second.
    run();  // scratch storage grows once
    long news = gNews.load();
    // Bullet's allocations have a counter of their own and are checked apart from operator new.
    uint64_t bullet = phys::bulletAllocations();
    run();
    EXPECT_EQ(gNews.load() - news, 0);
    EXPECT_EQ(phys::bulletAllocations() - bullet, 0u);
}

// Counts events without allocating (the probe's journal would).
class Tally : public Behaviour {
public:
    // Shared by both balls of the test below, so the numbers are totals: the rolling one brings
    // the trigger events and the resting one the collision.
    static inline int enters = 0, exits = 0, hits = 0;
    void OnTriggerEnter(Collider*) override { ++enters; }
    void OnTriggerExit(Collider*) override { ++exits; }
    void OnCollisionEnter(const Collision&) override { ++hits; }
    ENGINE_REFLECT(Tally)
};

TEST_F(Queries, FixedStepsWithContactsTriggersAndPointerDoNotAllocate) {
    box("floor", {0, -3, 0}, {40, 1, 40})->gameObject()->setStatic(true);
    auto* rolling = body(ball("rolling", {-3, 0, 2}));  // passes through the ghost
    rolling->gameObject()->AddComponent<Tally>();
    // The floor's top is at y -2.5, just where this ball's lowest point starts, so it comes to
    // rest early in the first pass.
    body(ball("resting", {5, -2, 5}), true)->gameObject()->AddComponent<Tally>();
    object("cam", {0, 0, -10})->setTag("MainCamera");
    auto pass = [&] {
        // Put back to the same start so that the second pass repeats the first. At 5 m/s, 80 steps
        // of 0.02 s carry the ball about 8 m, from x -3 to 5, in and out of the ghost, which spans
        // x -2..2.
        rolling->transform()->setPosition({-3, 0, 2});
        rolling->setVelocity({5, 0, 0});
        steps(80);
    };
    pass();  // pair tables and scratch storage grow once
    // The hits are not reset, as the landing belongs to the first pass; the count of 1 below
    // therefore also shows that the ball did not land again in the second.
    Tally::enters = Tally::exits = 0;
    long news = gNews.load();
    pass();
    // The runtime's side of the step allocates nothing. (Bullet's broadphase tree takes a
    // node from the heap now and then when a body comes to rest or starts moving again.)
    EXPECT_EQ(gNews.load() - news, 0);
    EXPECT_EQ(Tally::enters, 1);
    EXPECT_EQ(Tally::exits, 1);
    EXPECT_EQ(Tally::hits, 1);  // the resting ball landed once, in the first pass
}

TEST_F(Queries, BadInputIsRefusedWithAnError) {
    // Made before the queries so that it catches their messages: one error for each of the three
    // bad inputs, a NaN origin, a NaN in a direction and an infinite centre.
    LogCapture log;
    RaycastHit hit;
    EXPECT_FALSE(Physics::Raycast({NAN, 0, 0}, {0, 0, 1}, hit));
    EXPECT_FALSE(Physics::SphereCast({0, 0, -3}, 1, {0, NAN, 1}, hit));
    EXPECT_TRUE(Physics::OverlapSphere({0, 0, INFINITY}, 1).empty());
    EXPECT_EQ(log.count(LogLevel::Error), 3);
    EXPECT_FALSE(Physics::Raycast({}, Vector3::zero, hit));  // no direction: no hit, no fuss
}
