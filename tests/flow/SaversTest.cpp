// The saver family: what each member writes when its scene starts.
#include "flow/FlowTest.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;
using namespace flowtest;

namespace {

// Runs one test body for each row of a table that pairs a component type with what it should
// store. A row becomes a one-object scene, which is booted and ticked once while the preferences
// are read before and after that tick. The store outlives a single case, so the fixture empties it
// on both sides.
struct SaverCase {
    const char* type;
    int level;         // written to "Level"
    bool beginsStory;  // also writes "CON" 1
};

class SaverFamily : public FlowTest, public ::testing::WithParamInterface<SaverCase> {
protected:
    // A "CON" left by one row would fail the key check of a later row that must not write it.
    SaverFamily() { PlayerPrefs::DeleteAll(); }
    ~SaverFamily() override { PlayerPrefs::DeleteAll(); }
};

TEST_P(SaverFamily, WritesItsStoryPointWhenItsSceneStarts) {
    const SaverCase& c = GetParam();
    scene("Saver",
          std::string(R"({"id": "saver", "components": [{"type": ")") + c.type + R"("}]})");
    buildList(R"(["Saver"])");
    // 99 is no row's level, so the two reads tell a write during boot from one in the first tick.
    PlayerPrefs::SetInt("Level", 99);  // a later story point is overwritten: replaying rewrites it
    boot("Saver");
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), 99) << "written before the scene starts";

    rt.tick();
    EXPECT_EQ(PlayerPrefs::GetInt("Level"), c.level);
    // Comparing the key's presence with the flag also proves that the other rows leave "CON"
    // absent.
    EXPECT_EQ(PlayerPrefs::HasKey("CON"), c.beginsStory);
    if (c.beginsStory) {
        EXPECT_EQ(PlayerPrefs::GetInt("CON"), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Savers, SaverFamily,
    ::testing::Values(SaverCase{"Level1Con", 1, true}, SaverCase{"PreffNast", 1, true},
                      SaverCase{"Level2Com", 2, false}, SaverCase{"PrefLevel2", 2, false},
                      SaverCase{"Level3Com", 3, false}, SaverCase{"DayDownPreff", 3, false},
                      SaverCase{"Level4Con", 4, false}, SaverCase{"PrefLevel3", 4, false},
                      SaverCase{"Level5Con", 5, false}, SaverCase{"PrefLevel4", 5, false},
                      SaverCase{"Level6Con", 6, false}, SaverCase{"PreffLevel5", 6, false},
                      SaverCase{"Level7Con", 7, false}, SaverCase{"PrefLevel6", 7, false},
                      SaverCase{"Level8Con", 8, false}, SaverCase{"PrefLevel7", 8, false},
                      SaverCase{"Level9Con", 9, false}, SaverCase{"PrefSinema", 9, false},
                      SaverCase{"Level10Con", 10, false}, SaverCase{"Level11Con", 11, false}),
    [](const auto& info) { return std::string(info.param.type); });

}  // namespace
