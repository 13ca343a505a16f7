// The trigger flag keys "NmN" + slot + trigger, run in-process over many slots: which pairs
// share a key, and that spare flags past the last trigger never touch another slot's.
#include <string>

#include "flow/FlowTest.h"
#include "flow/LoadSave.h"
#include "flow/SavedTriggers.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;
using namespace flowtest;

namespace {

// A scene with `slots` slots of `flags` flags each and `triggers` trigger objects t0, t1, ...
std::string keysScene(int slots, int triggers, int flags) {
    std::string list, children, perSlot;
    for (int j = 0; j < triggers; ++j) {
        list += (j ? ", " : "") + std::string(R"({"ref": "reg/t)") + std::to_string(j) + R"("})";
        children += (j ? ", " : "") + std::string(R"({"id": "t)") + std::to_string(j) + R"("})";
    }
    std::string zeros;
    for (int j = 0; j < flags; ++j) zeros += j ? ", 0" : "0";
    for (int n = 0; n < slots; ++n)
        perSlot += (n ? ", " : "") + std::string(R"({"SaveTrig": [)") + zeros + "]}";
    return R"({"id": "reg", "components": [{"type": "SavedTriggers", "TriggerObjects": [)" + list +
           R"(], "_NumsSaveds": [)" + perSlot + R"(]}], "children": [)" + children + R"(]},
      {"id": "player", "components": [{"type": "LoadSave", "Player": {"ref": "player"},
       "_SavedTriggers": {"ref": "reg", "component": "SavedTriggers"}}]})";
}

class TriggerKeys : public FlowTest {
protected:
    TriggerKeys() { PlayerPrefs::DeleteAll(); }
    ~TriggerKeys() override { PlayerPrefs::DeleteAll(); }

    void start(int slots, int triggers, int flags) {
        scene("Keys", keysScene(slots, triggers, flags));
        buildList(R"(["Keys"])");
        restart();
    }
    // The scene starts again, as after a load through the menu.
    void restart() {
        boot("Keys");
        rt.tick();
        registry = GameObject::Find("reg")->GetComponent<SavedTriggers>();
        saver = GameObject::Find("player")->GetComponent<LoadSave>();
    }
    void use(int trigger) {
        Destroy(GameObject::Find("reg/t" + std::to_string(trigger)));
        rt.tick();
    }
    void loadSlot(int n) {
        PlayerPrefs::SetInt("Load", 1);
        PlayerPrefs::SetInt("NmSav", n);
        restart();
        rt.tick();
    }
    static bool present(int trigger) {
        return GameObject::Find("reg/t" + std::to_string(trigger)) != nullptr;
    }

    SavedTriggers* registry = nullptr;
    LoadSave* saver = nullptr;
    LogCapture log;
};

TEST_F(TriggerKeys, Slot1Trigger12AndSlot11Trigger2ShareOneStoredValueAndAreReported) {
    start(12, 13, 13);
    EXPECT_TRUE(log.contains("slot 1 trigger 12 and slot 11 trigger 2 share \"NmN112\""))
        << "reported when it starts";

    use(12);
    saver->PlayerSaved(1);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN112"), 1);
    saver->PlayerSaved(11);  // its trigger 2 is unused: the shared key now says 0
    EXPECT_EQ(PlayerPrefs::GetInt("NmN112"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN1112"), 1) << "slot 11's own flag of trigger 12";

    loadSlot(1);
    EXPECT_TRUE(present(12)) << "slot 1's flag was lost to slot 11's save";
    loadSlot(11);
    EXPECT_FALSE(present(12));
    EXPECT_TRUE(present(2));
}

TEST_F(TriggerKeys, FlagsPastTheLastTriggerNeverOverwriteAnotherSlotsFlag) {
    start(12, 3, 13);  // room for 13 flags, but only 3 triggers: no key is shared
    EXPECT_FALSE(log.contains("share")) << "nothing to report";

    use(2);
    saver->PlayerSaved(11);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN112"), 1);
    saver->PlayerSaved(1);  // slot 1's flag 12 would be "NmN112" too, but there is no trigger 12
    EXPECT_EQ(PlayerPrefs::GetInt("NmN112"), 1);
    EXPECT_FALSE(PlayerPrefs::HasKey("NmN13"));

    loadSlot(11);
    EXPECT_FALSE(present(2));
    EXPECT_TRUE(present(0));
    EXPECT_TRUE(present(1));
}

TEST_F(TriggerKeys, UpToElevenSlotsOrTenTriggersNoKeyIsShared) {
    for (auto [slots, triggers] : {std::pair{11, 40}, std::pair{40, 10}}) {
        log.clear();
        start(slots, triggers, triggers);
        EXPECT_FALSE(log.contains("share")) << slots << " slots, " << triggers << " triggers";
    }
    log.clear();
    start(12, 11, 11);  // the smallest with a shared key
    EXPECT_TRUE(log.contains("slot 1 trigger 10 and slot 11 trigger 0 share \"NmN110\""));
}

}  // namespace
