// The interaction room played by the real program through look-at, tap-object and the keys:
// the gaze paintings, the key and its door, the examined box, the note, drawing and photo on
// the board, the pages, the cube pieces and the artefacts; the trace and the dump tell.
#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "platform/core/Json.h"
#include "platform/core/Value.h"
#include "scenarios/ScenarioSupport.h"

using namespace engine;
using namespace scenario;

namespace {

class InteractionRoom : public ProgramTest {
protected:
    void SetUp() override {
        r = playRoom("test/interaction", "InteractionRoom.input");
        ASSERT_EQ(r.exit, 0) << r.err;
        ASSERT_TRUE(readJson(path("dump.json"), dump));
    }
    // The object's own active flag; false when it is gone.
    bool on(const std::string& p) const {
        const Value* o = objectAt(dump, p);
        return o && *o->find("active") == Value(true);
    }
    Value field(const std::string& p, const std::string& type, const std::string& f) const {
        return fieldValue(dump, p, type, f);
    }
    std::vector<double> position(const std::string& p) const {
        std::vector<double> out;
        if (const Value* o = objectAt(dump, p))
            for (const Value& v : o->find("position")->items()) out.push_back(v.asNumber());
        return out;
    }
    std::vector<std::string> sounds() const { return soundLines(r.out); }

    Result r;
    Value dump;
};

TEST_F(InteractionRoom, EveryStationEndsWhereThePlayerLeftIt) {
    EXPECT_EQ(r.out.find(" log warning "), std::string::npos) << r.out;
    EXPECT_EQ(r.out.find(" log error "), std::string::npos) << r.out;
    EXPECT_EQ(sounds(), (std::vector<std::string>{
                            "Gallery/OneShot/Eyes/Whisper interaction/whisper",
                            "Moths(Clone)/Whisper interaction/whisper",
                            "Keys/Key interaction/key",
                            "Keys/KeyDoor/Creak interaction/whisper",  // a second after the key
                            "\"Main Player\" interaction/grab",
                            "\"Main Player\" interaction/drop",
                            "Notes/Note interaction/note_open",
                            "Notes/Note interaction/note_close",
                            "Notes/Drawing1 interaction/page",
                            "Notes/Photo camcorder/shutter",
                            "Artefacts/Artefact1 interaction/artefact",  // not Artefact2: too far
                            "Notebook/Sound interaction/page",           // opened
                            "Notebook/Sound interaction/page",           // its board
                            "Notebook/Sound interaction/page",           // page 3
                            "Notebook/Sound interaction/touch",
                            "Notebook/Sound interaction/touch",
                            "Pages/Page1 interaction/page",
                            "Pages/Page2 interaction/page",
                            "Pages/Page3 interaction/page",
                            "Pages/Page4 interaction/page",
                            "Pages/Page5 interaction/page",
                            "Pages/Page6 interaction/page",
                            "CubePieces/Piece1 interaction/cube",
                            "HUD/Car interaction/engine",  // a second after the last page
                            "CubePieces/Piece2 interaction/cube",
                            "CubePieces/Piece3 interaction/cube",
                            "Artefacts/Artefact4 interaction/artefact",
                            "Artefacts/Artefact5 interaction/artefact",
                            "Artefacts/Artefact3 interaction/artefact",
                            "Artefacts/Artefact2 interaction/artefact",
                            "Artefacts interaction/final"}))
        << r.out;

    // The gaze paintings, looked at one after another.
    const std::string item = "InteractiveItem";
    EXPECT_EQ(field("Gallery/EveryTime", item, "m_state"), Value("Deactivated"));
    EXPECT_TRUE(on("Gallery/EveryTime/Calm"));
    EXPECT_EQ(field("Gallery/OneShot", item, "m_state"), Value("Transition"));
    EXPECT_FALSE(on("Gallery/OneShot/Eyes")) << "undone 3 s after the view left";
    EXPECT_EQ(field("Gallery/Lock", item, "m_state"), Value("Activated"));
    EXPECT_TRUE(on("Gallery/Lock/Message"));
    EXPECT_EQ(objectAt(dump, "Moths(Clone)"), nullptr) << "copies go when the view leaves";
    EXPECT_EQ(objectAt(dump, "Gallery/Vanish"), nullptr);
    EXPECT_TRUE(on("Gallery/Gone"));

    // The key, its door and its icon.
    EXPECT_TRUE(on("HUD/KeyOn"));
    EXPECT_FALSE(on("HUD/KeyOff"));
    EXPECT_FALSE(on("Keys/KeyDoor/Closed"));
    EXPECT_TRUE(on("Keys/KeyDoor/Open"));
    EXPECT_TRUE(on("Keys/KeyDoor/LampGreen"));
    EXPECT_FALSE(on("Keys/Key/Key"));
    // The mat on the way to the table, once.
    EXPECT_EQ(field("Keys/Mat", "TT", "triggerEnter"), Value(true));
    EXPECT_TRUE(on("Keys/Mat/Light"));

    // The box is back in its start pose, and the player has the controls again.
    std::vector<double> box = position("Table/Box");
    ASSERT_EQ(box.size(), 3u);
    EXPECT_NEAR(box[0], 0, 1e-3);
    EXPECT_NEAR(box[1], 0.935, 0.01);
    EXPECT_NEAR(box[2], -2, 1e-3);
    EXPECT_EQ(field("Table/Box", "LookableItem", "m_IsGrabbed"), Value(false));
    EXPECT_EQ(field("Main Player", "PlayerInput", "allowGameplayInput"), Value(true));
    EXPECT_EQ(*componentAt(dump, "Main Player", "FirstPersonController")->find("enabled"),
              Value(true))
        << "the closed notebook gave the player back";

    // The note is down again; the drawing and the photo are on the board.
    EXPECT_FALSE(on("HUD/NoteText"));
    EXPECT_EQ(*componentAt(dump, "Notes/Note/Sheet", "BoxCollider")->find("enabled"), Value(true));
    const Value& prefs = *dump.find("prefs");
    EXPECT_EQ(toJson(*prefs.find("ZapR1")), R"({"int":1})");
    EXPECT_EQ(toJson(*prefs.find("ZapR3")), R"({"int":1})");
    EXPECT_EQ(prefs.find("ZapR2"), nullptr);
    const std::string pinned = "Notebook/Book/Rasledovanie/ZamOK3/Zapiska";
    EXPECT_TRUE(on(pinned + "1"));
    EXPECT_FALSE(on(pinned + "2"));
    EXPECT_TRUE(on(pinned + "3"));
    EXPECT_FALSE(on("Notebook/Book"));
    EXPECT_FALSE(on("Notebook/Book/RisunokMenu")) << "back from the drawing";

    // Six pages: every mark, the figure's second place, the open gate, the car.
    for (int i = 1; i <= 6; ++i) EXPECT_TRUE(on("HUD/PageOn" + std::to_string(i))) << i;
    EXPECT_TRUE(on("Pages/TallMan2"));
    EXPECT_FALSE(on("Pages/TallMan1"));
    EXPECT_TRUE(on("HUD/LevelWin"));
    EXPECT_TRUE(on("HUD/Car"));
    EXPECT_NEAR(position("Pages/Gate").at(1), 3.7, 0.01) << "the gate's clip has run";

    // The cube whole; the artefacts all taken, the monster out and the barrier gone.
    EXPECT_TRUE(on("Cube/Cub0"));
    EXPECT_FALSE(on("Cube/Cub01"));
    EXPECT_EQ(field("CubePieces/Piece1", "ZPPicap", "Count"), Value(0));
    EXPECT_EQ(field("Artefacts", "ArtefactCounter", "mainCount"), Value(0));
    EXPECT_EQ(objectAt(dump, "Exit"), nullptr);
    EXPECT_TRUE(on("Artefacts/Monster"));
    EXPECT_EQ(position("Artefacts/Monster"), (std::vector<double>{-5, 0, 6}));
}

}  // namespace
