// The save-slot scene played by the game itself, headless, with an input script: the player
// walks, saves, walks on and loads the slot again; an empty slot is refused.
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

// One headless run of the save-slot scene with a script, its trace and its final dump.
class SaveSlotsRun : public ProgramTest {
protected:
    // Plays tests/scenarios/SCRIPT; the trace is in `trace`, the dump in `dump`.
    void play(const std::string& script) {
        Result r =
            run({"--headless", "--content", kSource + "/content", "--scene", "test/SaveSlots",
                 "--trace", "--input", kSource + "/tests/scenarios/" + script, "--dump",
                 path("dump.json"), "--data-dir", path("data")});
        ASSERT_EQ(r.exit, 0) << r.out << r.err;
        trace = r.out;
        ASSERT_TRUE(readJson(path("dump.json"), dump));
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
    const Value* player = objectAt(dump, "Player");
    ASSERT_NE(player, nullptr);
    for (size_t i = 0; i < 3; ++i)
        EXPECT_NEAR(player->find("position")->items()[i].asNumber(), saved[i], 1e-3) << i;
    EXPECT_EQ(objectAt(dump, "Triggers/Hall"), nullptr);
    EXPECT_NE(objectAt(dump, "Triggers/Corridor"), nullptr) << "used after the save: back again";
    EXPECT_NE(objectAt(dump, "Triggers/Cellar"), nullptr);
    const std::string label = "Saved: " + pref("TimeSave0")->asString();
    EXPECT_EQ(fieldValue(dump, "MenuCanvas/SaveLoad/Load0", "UIText", "text"), Value(label));
    EXPECT_EQ(fieldValue(dump, "MenuCanvas/SaveLoad/Load1", "UIText", "text"),
              Value("Empty slot 2"));
    EXPECT_EQ(*objectAt(dump, "MenuCanvas/Main/LoadEntry")->find("active"), Value(true))
        << "a slot has been saved";
    EXPECT_EQ(*objectAt(dump, "MenuCanvas")->find("active"), Value(false))
        << "a fresh scene, menu closed";
}

TEST_F(SaveSlotsRun, AnEmptySlotIsRefusedAndTheMenuStaysWhereItWas) {
    play("SaveSlotsEmptySlot.input");
    EXPECT_EQ(scenesLoaded(), 1) << trace;
    EXPECT_EQ(traced(" sound Player/Camera menu/click 1"), 1) << "the panel's click only\n"
                                                              << trace;
    EXPECT_EQ(toJson(*dump.find("prefs")), "{}") << "no key written";
    EXPECT_EQ(*objectAt(dump, "MenuCanvas")->find("active"), Value(true));
    EXPECT_EQ(*objectAt(dump, "MenuCanvas/SaveLoad")->find("active"), Value(true));
    EXPECT_EQ(*objectAt(dump, "MenuCanvas/Loading")->find("active"), Value(false));
    EXPECT_EQ(*objectAt(dump, "MenuCanvas/Main/LoadEntry")->find("active"), Value(false))
        << "no slot was ever saved";
    // Each tapped button took the highlight frame, with its sound.
    EXPECT_EQ(traced(" sound Player/Camera menu/highlight 1"), 2) << trace;
    EXPECT_EQ(toJson(fieldValue(dump, "MenuCanvas/Obvod", "RectTransform", "anchoredPosition")),
              "[100.0,50.0]");
}

}  // namespace
