// The scares room played by the real program through look-at, walking, tap-object and a key:
// the swarm wakes, the teleport takes the player across the room (once), a bottle is shoved off
// its shelf, the fit, the sparks, the figures that burn away, the lightning, the heartbeat, the
// clock, the porch light, and the zone that throws its crates and breaks its vase. The trace and
// the dump tell.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class ScaresRoom : public ProgramTest {
protected:
    void SetUp() override {
        r = playRoom("test/scares", "ScaresRoom.input");
        ASSERT_EQ(r.exit, 0) << r.err;
        ASSERT_TRUE(readJson(path("dump.json"), dump));
    }
    std::vector<std::string> sounds() const { return soundLines(r.out); }
    bool there(const std::string& p) const { return objectAt(dump, p) != nullptr; }
    int count(const std::string& p) const {
        int n = 0;
        for (const Value& o : dump.find("objects")->items()) n += *o.find("path") == Value(p);
        return n;
    }

    Result r;
    Value dump;
};

TEST_F(ScaresRoom, EveryScareGoesOffInTheOrderThePlayerMeetsIt) {
    EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
    std::vector<std::string> heard = sounds();
    // The scares, leaving out the dolls and the insects, which sound all the time.
    const std::vector<std::string> want = {
        "Teleports/Sound scares/teleport",
        "Shelf/Bottle1 scares/knock1",
        "Amnesia/Fit scares/fit",
        "Amnesia/Fit scares/calm",
        "Cable/Sparks scares/crackle",
        "Figures/Shadow/Flash scares/burn",
        "Lightning/Flash scares/thunder",
        "Heartbeat/Beat scares/heartbeat",
        "Clock scares/clock",
        "\"One shot audio\" scares/switch",
        "Zone/Trigger scares/hum",
        "Zone/Trigger scares/whoosh",
        "\"Vase crash\" scares/shatter",
    };
    auto at = heard.begin();
    for (const std::string& w : want) {
        at = std::find(at, heard.end(), w);
        ASSERT_NE(at, heard.end()) << w << " is missing or out of order";
    }
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "Teleports/Sound scares/teleport"), 1);
    EXPECT_EQ(std::count(heard.begin(), heard.end(), "\"One shot audio\" scares/switch"), 2);
    std::set<std::string> dolls;
    for (const std::string& s : heard)
        if (s.rfind("Dolls/", 0) == 0) dolls.insert(s.substr(0, s.find(' ')));
    EXPECT_EQ(dolls.size(), 8u);  // every doll voices its performance
    EXPECT_NE(r.out.find(" log info Laugh"), std::string::npos);  // the demonic doll's laugh
}

TEST_F(ScaresRoom, TheRoomEndsAsThePlayerLeftIt) {
    EXPECT_EQ(fieldValue(dump, "Zone/Trigger", "ParanormalZone", "wasTriggered"), Value(true));
    EXPECT_FALSE(there("Zone/Vase"));
    EXPECT_EQ(count("Zone/BrokenVase(Clone)"), 1);
    EXPECT_EQ(count("Cockroach(Clone)"), 14);
    for (const char* gone : {"Figures/Shadow/Figure", "Figures/Pale/Figure", "Cable/Sparks",
                             "Teleports/PadA", "Teleports/PadB", "Shelf/Push", "Amnesia/Trigger"})
        EXPECT_FALSE(there(gone)) << gone;
    EXPECT_EQ(*objectAt(dump, "Lightning/Flash")->find("active"), Value(true));
    EXPECT_EQ(fieldValue(dump, "Porch", "CottagePorchlight", "isOn"), Value(true));  // off, on
    EXPECT_EQ(fieldValue(dump, "Heartbeat/Trigger", "TriggerEffect", "triggerEnter"), Value(false));
    EXPECT_EQ(fieldValue(dump, "Swarm", "Insects", "ZapTheNumberCockroach"), Value(14));
}

}  // namespace
