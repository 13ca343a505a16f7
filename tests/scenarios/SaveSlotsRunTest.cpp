// The save-slot scene played by the game itself, headless, with an input script: the player
// walks, saves, walks on and loads the slot again; an empty slot is refused.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "platform/core/Json.h"
#include "platform/core/Value.h"

using namespace engine;

namespace {

namespace fs = std::filesystem;

const std::string kSource = LOWLIGHT_SOURCE_DIR;

std::string fileText(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// One headless run of the save-slot scene with a script, its trace and its final dump.
class SaveSlotsRun : public ::testing::Test {
protected:
    void SetUp() override {
        std::string pattern = (fs::temp_directory_path() / "lowlight-slots-XXXXXX").string();
        ASSERT_NE(::mkdtemp(pattern.data()), nullptr);
        dir_ = pattern;
    }
    void TearDown() override { fs::remove_all(dir_); }

    // Plays tests/scenarios/SCRIPT; the trace is in `trace`, the dump in `dump`.
    void play(const std::string& script) {
        const fs::path input = fs::path(kSource) / "tests/scenarios" / script;
        std::string cmd = "env -u LOWLIGHT_CONTENT -u LOWLIGHT_LOG '" +
                          std::string(LOWLIGHT_BINARY) + "' --headless --content '" + kSource +
                          "/content' --scene test/SaveSlots" + " --trace --input '" +
                          input.string() + "' --dump '" + (dir_ / "dump.json").string() +
                          "' --data-dir '" + (dir_ / "data").string() + "' >'" +
                          (dir_ / "out").string() + "' 2>&1 </dev/null";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << fileText(dir_ / "out");
        trace = fileText(dir_ / "out");
        JsonError error;
        ASSERT_TRUE(parseJson(fileText(dir_ / "dump.json"), dump, error)) << describe(error);
    }

    const Value* object(const std::string& path) const {
        for (const Value& o : dump.find("objects")->items())
            if (o.find("path")->asString() == path) return &o;
        return nullptr;
    }
    const Value* field(const std::string& path, const std::string& type,
                       const std::string& name) const {
        const Value* o = object(path);
        if (!o) return nullptr;
        for (const Value& c : o->find("components")->items())
            if (c.find("type")->asString() == type) return c.find("fields")->find(name);
        return nullptr;
    }
    // A stored preference of the dump's store, or null when the key is missing.
    const Value* pref(const std::string& key) const {
        const Value* entry = dump.find("prefs")->find(key);
        if (!entry) return nullptr;
        for (const auto& [type, value] : entry->members()) return &value;
        return nullptr;
    }
    int traced(const std::string& line) const {
        int count = 0;
        for (size_t at = 0; (at = trace.find(line + "\n", at)) != std::string::npos; ++at) ++count;
        return count;
    }
    int scenesLoaded() const { return traced(" scene test/SaveSlots"); }

    fs::path dir_;
    std::string trace;
    Value dump;
};

TEST_F(SaveSlotsRun, LoadingASlotRestoresThePlaceAndRemovesTheTriggersUsedBeforeTheSave) {
    play("SaveSlotsSaveLoad.input");
    EXPECT_EQ(scenesLoaded(), 2) << trace;

    // Saved after "Hall" (z = 3) and before "Corridor" (z = 6).
    ASSERT_NE(pref("Saved0"), nullptr) << toJson(*dump.find("prefs"));
    EXPECT_EQ(*pref("Saved0"), Value(1));
    EXPECT_EQ(*pref("Sav"), Value(1));
    const double saved[] = {pref("LoadX0")->asNumber(), pref("LoadY0")->asNumber(),
                            pref("LoadZ0")->asNumber()};
    EXPECT_GT(saved[2], 3.5);
    EXPECT_LT(saved[2], 5.0);
    EXPECT_EQ(*pref("NmN00"), Value(1));
    EXPECT_EQ(*pref("NmN01"), Value(0));
    EXPECT_EQ(*pref("NmN02"), Value(0));
    EXPECT_EQ(*pref("Load"), Value(1));
    EXPECT_EQ(*pref("NmSav"), Value(0));

    // The restarted scene: the player back at the saved place, only the used trigger gone.
    const Value* player = object("Player");
    ASSERT_NE(player, nullptr);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(player->find("position")->items()[i].asNumber(), saved[i], 1e-3) << i;
    EXPECT_EQ(object("Triggers/Hall"), nullptr);
    EXPECT_NE(object("Triggers/Corridor"), nullptr) << "used after the save: back again";
    EXPECT_NE(object("Triggers/Cellar"), nullptr);
    const std::string label = "Saved: " + pref("TimeSave0")->asString();
    EXPECT_EQ(*field("MenuCanvas/SaveLoad/Load0", "UIText", "text"), Value(label));
    EXPECT_EQ(*field("MenuCanvas/SaveLoad/Load1", "UIText", "text"), Value("Empty slot 2"));
    EXPECT_EQ(*object("MenuCanvas/Main/LoadEntry")->find("active"), Value(true))
        << "a slot has been saved";
    EXPECT_EQ(*object("MenuCanvas")->find("active"), Value(false)) << "a fresh scene, menu closed";
}

TEST_F(SaveSlotsRun, AnEmptySlotIsRefusedAndTheMenuStaysWhereItWas) {
    play("SaveSlotsEmptySlot.input");
    EXPECT_EQ(scenesLoaded(), 1) << trace;
    EXPECT_EQ(traced(" sound Player/Camera menu/click 1"), 1) << "the panel's click only\n"
                                                              << trace;
    EXPECT_EQ(toJson(*dump.find("prefs")), "{}") << "no key written";
    EXPECT_EQ(*object("MenuCanvas")->find("active"), Value(true));
    EXPECT_EQ(*object("MenuCanvas/SaveLoad")->find("active"), Value(true));
    EXPECT_EQ(*object("MenuCanvas/Loading")->find("active"), Value(false));
    EXPECT_EQ(*object("MenuCanvas/Main/LoadEntry")->find("active"), Value(false))
        << "no slot was ever saved";
}

}  // namespace
