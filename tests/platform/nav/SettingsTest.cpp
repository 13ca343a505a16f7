// navigation.json and the checks `lowlight validate` runs on a scene's agents and links.
#include <filesystem>
#include <fstream>

#include <unistd.h>

#include "NavTestSupport.h"
#include "platform/core/Asset.h"
#include "platform/scene/Content.h"
#include "support/TempDir.h"

using namespace engine;
using namespace navtest;

namespace {

namespace fs = std::filesystem;

// Tests how navigation settings are read, what they do to the mesh, and which warnings a scene
// check gives. The fixture gives each test its own directory for a navigation.json, which is
// passed to loadSettings directly or found through the content root. The other tests place agents,
// links and marker components on and off a floor and compare the warnings of checkScene, and the
// last one runs validateContent over a whole content directory on disk.
class SettingsFiles : public NavTest {
protected:
    SettingsFiles() {
        // The test's name is part of the path, so tests of this fixture do not share a directory
        // even under the same seed. A current test exists here because the fixture is constructed
        // while its test runs.
        dir_ =
            fs::temp_directory_path() /
            ("lowlight-nav-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
             "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::create_directories(dir_);
    }
    ~SettingsFiles() override {
        // The content root is set through a static call and would outlive the fixture, so it is
        // changed before the directory it may point to is deleted.
        Assets::setContentRoot("");
        std::error_code ec;
        // The overload with an error code does not throw, which matters in a destructor, where an
        // escaping exception would end the program.
        fs::remove_all(dir_, ec);
    }
    std::string write(const std::string& text) {
        std::string file = (dir_ / "navigation.json").string();
        // The unnamed stream closes at the end of this statement, so the text is on disk before
        // the path is returned. Each call replaces the earlier contents.
        std::ofstream(file) << text;
        return file;
    }
    fs::path dir_;
};

TEST_F(SettingsFiles, FaultyFieldsAreReportedAndKeepTheirDefaults) {
    struct Case {
        const char* text;
        const char* error;  // empty: none
    } cases[] = {
        {R"({"agentRadius": 0.4, "tileSize": 64})", ""},
        {R"({"agentRadius": 0, "tileSize": 64})", "agentRadius: expected a number above 0"},
        {R"({"agentRadius": 0.4, "tileSize": 8.5})", "tileSize: expected a whole number 16..1024"},
        {R"({"agentRadius": 0.4, "tileSize": 64, "speed": 3})", "speed: unknown setting"},
        {R"({"agentRadius": 0.4, "tileSize": 64, "areas": [{"name": "A"}, {"name": "A"}]})",
         "'A' names two areas"},
        {R"({"agentRadius": 0.4, "tileSize": 64, "areas": [{"name": "A", "cost": 0.5}]})",
         "cost: expected a number of at least 1"},
        {R"({"agentRadius": 0.4, "tileSize": 64,)", "navigation.json: line 1"},
    };
    for (const Case& c : cases) {
        std::vector<std::string> errors;
        NavMeshBuildSettings s = NavMesh::loadSettings(write(c.text), errors);
        std::string all;
        for (auto& e : errors) all += e + "\n";
        if (*c.error == 0) {
            EXPECT_TRUE(errors.empty()) << c.text << "\n" << all;
        } else {
            EXPECT_NE(all.find(c.error), std::string::npos) << c.text << "\n" << all;
        }
        // What to expect is derived from the error text: only the syntax error mentions a line. A
        // new row whose message contains "line" for another reason would be taken for unparsed
        // text.
        bool parsed = std::string(c.error).find("line") == std::string::npos;
        bool radiusBad = std::string(c.error).find("agentRadius") != std::string::npos;
        bool tileBad = std::string(c.error).find("tileSize") != std::string::npos;
        // One bad field costs only itself: with tileSize 8.5 the radius is still 0.4 while the
        // tile size stays 128. Text that does not parse leaves both at their defaults.
        EXPECT_EQ(s.agentRadius, parsed && !radiusBad ? 0.4f : 0.25f) << c.text;
        EXPECT_EQ(s.tileSize, parsed && !tileBad ? 64 : 128) << c.text;
        // The two rows with faulty areas must not leave a half-read table, and the other rows give
        // no areas, so the three defaults stand in every case.
        EXPECT_EQ(s.areas.size(), 3u) << "bad areas keep the default table: " << c.text;
    }
    std::vector<std::string> errors;
    NavMeshBuildSettings s = NavMesh::loadSettings((dir_ / "missing.json").string(), errors);
    // A missing file is not an error and simply gives the defaults.
    EXPECT_TRUE(errors.empty());
    EXPECT_EQ(s.agentRadius, 0.25f);
}

// Ties the content file to the defaults in the code: changing a value in one place but not the
// other fails here.
TEST(NavSettings, TheGameContentFileHoldsTheDefaults) {
    std::vector<std::string> errors;
    NavMeshBuildSettings s = NavMesh::loadSettings(
        std::string(LOWLIGHT_SOURCE_DIR) + "/content/navigation.json", errors);
    EXPECT_TRUE(errors.empty()) << errors.front();
    NavMeshBuildSettings d;
    EXPECT_EQ(s.agentRadius, d.agentRadius);
    EXPECT_EQ(s.agentHeight, d.agentHeight);
    EXPECT_EQ(s.maxClimb, d.maxClimb);
    EXPECT_EQ(s.maxSlope, d.maxSlope);
    EXPECT_EQ(s.cellSize, d.cellSize);
    EXPECT_EQ(s.cellHeight, d.cellHeight);
    EXPECT_EQ(s.tileSize, d.tileSize);
    EXPECT_EQ(s.minRegionArea, d.minRegionArea);
    // This has to stop the test on a mismatch, since the loop below indexes both tables by the
    // same i.
    ASSERT_EQ(s.areas.size(), d.areas.size());
    for (size_t i = 0; i < d.areas.size(); ++i) {
        EXPECT_EQ(s.areas[i].name, d.areas[i].name);
        EXPECT_EQ(s.areas[i].cost, d.areas[i].cost);
    }
}

TEST_F(SettingsFiles, TheContentFileShapesTheMeshAndNamesTheAreas) {
    write(R"({"agentRadius": 0.5, "areas": [{"name": "Floor"}, {"name": "Leap", "cost": 3}]})");
    Assets::setContentRoot(dir_.string());
    // Replaces the default settings put in place by the NavTest constructor. It must come after
    // the file is written and the content root set, and before Build, which uses the result.
    NavMesh::useContentSettings();
    floor("floor", -10, 10, -10, 10);
    wall("wall", -0.25f, 0.25f, -6, 4);
    NavMesh::Build();
    NavMeshHit hit;
    NavMesh::Raycast({-5, 0, 0}, {5, 0, 0}, hit, NavMesh::AllAreas);
    // The wall's face at x = -0.25 less the 0.5 radius gives -0.75. The default radius would stop
    // the ray near -0.5, outside the tolerance.
    EXPECT_NEAR(hit.position.x, -0.75f, 0.15f) << "kept a 0.5 m radius from the wall";
    // An area's index is its place in the list: Floor is 0 and Leap is 1. The list replaces the
    // default table instead of adding to it, so Jump is no longer known below.
    EXPECT_EQ(NavMesh::GetAreaFromName("Leap"), 1);
    EXPECT_EQ(NavMesh::GetAreaCost(1), 3);
    EXPECT_EQ(NavMesh::GetAreaFromName("Jump"), -1);
}

TEST_F(NavTest, ValidationWarnsAboutAgentsOffTheMeshAndBrokenLinks) {
    GameObject* ground = floor("floor", -5, 5, -5, 5);
    agent("fine", {0, 0, 0});
    agent("adrift", {20, 0, 0});
    agent("aloft", {0, 6, 0});
    // This agent is further off the floor than "adrift", yet must give no warning because it is
    // disabled.
    agent("switched off", {30, 0, 0})->setEnabled(false);
    link({0, 0, 0}, {0, 0, 0})->endTransform = nullptr;
    std::vector<GameObject*> objects(rt.objects().begin(), rt.objects().end());
    std::vector<std::string> warnings;
    NavMesh::checkScene(objects, "scenes/test.json", warnings);
    ASSERT_EQ(warnings.size(), 3u);
    // Searching backwards from position 0 can match only at the very start, so this tests for a
    // prefix. The link was created last but is reported first, ahead of the agents.
    EXPECT_EQ(warnings[0].rfind("scenes/test.json: link: OffMeshLink has no endTransform", 0), 0u)
        << warnings[0];
    EXPECT_EQ(warnings[1].rfind("scenes/test.json: adrift: NavMeshAgent stands off the", 0), 0u)
        << warnings[1];
    EXPECT_EQ(warnings[2].rfind("scenes/test.json: aloft: NavMeshAgent stands off the", 0), 0u)
        << warnings[2];

    warnings.clear();
    ground->setStatic(false);
    // Index 1 is the agent "fine", which relies on the runtime listing objects in creation order.
    // The floor has just lost its static flag, and with no Build call in between the check must
    // still see that nothing is left to stand on.
    NavMesh::checkScene({ground, objects[1]}, "scenes/empty.json", warnings);
    ASSERT_EQ(warnings.size(), 1u) << "nothing to stand on";
    EXPECT_NE(warnings[0].find("fine: NavMeshAgent stands off"), std::string::npos);
}

// A marker type the game walks to, registered to be checked like an agent.
class TMarker : public Behaviour {
    ENGINE_REFLECT(TMarker)
};
// Is not registered itself. It is checked only because its reflected base is TMarker, so
// registering a type covers the types derived from it.
class TSubMarker : public TMarker {
    ENGINE_REFLECT(TSubMarker, BASE(TMarker))
};

TEST_F(NavTest, ValidationWarnsAboutRegisteredMarkersOffTheMeshByTheirTypeName) {
    NavMesh::mustStandOnMesh(TMarker::staticType());
    floor("floor", -5, 5, -5, 5);
    GameObject::Create("on")->AddComponent<TMarker>();
    GameObject* off = GameObject::Create("off");
    off->AddComponent<TSubMarker>();
    off->transform()->setPosition({20, 0, 0});
    GameObject* idle = GameObject::Create("idle");
    // Stands at the same spot as "off" but is disabled, so the single warning expected below also
    // shows that disabled markers are passed over.
    idle->AddComponent<TMarker>()->setEnabled(false);
    idle->transform()->setPosition({20, 0, 0});
    std::vector<GameObject*> objects(rt.objects().begin(), rt.objects().end());
    std::vector<std::string> warnings;
    NavMesh::checkScene(objects, "scenes/test.json", warnings);
    ASSERT_EQ(warnings.size(), 1u);
    // The warning names the component's own type, TSubMarker, and not the registered base it was
    // matched by.
    EXPECT_EQ(warnings[0].rfind("scenes/test.json: off: TSubMarker stands off the navigation", 0),
              0u)
        << warnings[0];
}

}  // namespace

namespace {
// Goes the whole way from files on disk: build.json lists the scene Yard, which is read from
// scenes/Yard.json. Walker stands on the ground, while Stray at x = 60 is far beyond a floor
// scaled to 20 m.
TEST(NavValidate, ValidateWarnsAboutAnAgentOffTheMesh) {
    namespace fs = std::filesystem;
    engine::testing::TempDir temp("lowlight-navcheck");
    fs::path dir = temp.path();
    fs::create_directories(dir / "scenes");
    std::ofstream(dir / "build.json") << R"({"scenes": ["Yard"]})";
    std::ofstream(dir / "scenes" / "Yard.json") << R"({"objects": [
        {"name": "Ground", "static": true, "scale": [20, 1, 20],
         "components": [{"type": "BoxCollider"}]},
        {"name": "Walker", "position": [0, 0.5, 0], "components": [{"type": "NavMeshAgent"}]},
        {"name": "Stray", "position": [60, 0.5, 0], "components": [{"type": "NavMeshAgent"}]}]})";
    std::vector<std::string> errors, warnings;
    {
        LogCapture quiet;
        // An agent off the mesh is only a warning, so validation as a whole still succeeds.
        EXPECT_TRUE(validateContent(dir.string(), errors, warnings));
    }
    ASSERT_EQ(warnings.size(), 1u);
    EXPECT_NE(warnings[0].find("Yard.json: Stray: NavMeshAgent stands off the"), std::string::npos)
        << warnings[0];
}
}  // namespace
