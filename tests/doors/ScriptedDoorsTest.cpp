// The scripted doors that are not toggles: the key door, the swaps, the clip doors, the doors
// that slam shut and block the way, the quest messages shown once, the coffin, the picture
// door, the note door and the door that will not open.
#include <gtest/gtest.h>

#include "doors/DoorsTest.h"
#include "doors/KeyDoorOpen.h"
#include "platform/render/OcclusionPortal.h"

using namespace engine;
using namespace doorstest;

namespace {

// Fixture for doors driven from outside: a test describes its small world with build(), fires the
// door's entry with call(), then reads the result as object states, played clips and the portal.
// Objects start in the state opposite to the one a door should bring about wherever a change is to
// be proved.
class ScriptedDoorTest : public DoorsTest {
protected:
    // Plain objects, shown or hidden, each a JSON object with its comma in front.
    static std::string plain(const Strings& names, bool active) {
        // An empty list gives an empty string, so a case with nothing to hide or show can still be
        // concatenated. With {"A"} and true the result is `, {"name": "A", "active": true}`.
        std::string out;
        for (const std::string& n : names)
            out += R"(, {"name": ")" + n + R"(", "active": )" + (active ? "true" : "false") + "}";
        return out;
    }
    // The same objects with a box collider each.
    static std::string solid(const Strings& names, bool active) {
        // Used for the objects whose tappable() state a test reads, such as "Touch" and "Block2";
        // the others are made by plain().
        std::string out;
        for (const std::string& n : names)
            out += R"(, {"name": ")" + n + R"(", "active": )" + (active ? "true" : "false") +
                   R"(, "components": [{"type": "BoxCollider"}]})";
        return out;
    }
    // The door "Door" with one component of `type` and `fields`, a model "Model" carrying an
    // Animation and an AudioSource, the portal "Portal", and the objects in `more`.
    void build(const std::string& type, const std::string& fields, const std::string& more = "") {
        // The text after `type` closes the quote that the raw string left open, so `fields` must
        // be empty or begin with a comma. The same holds for `more`, which follows the portal's
        // closing brace.
        world(R"({"name": "Door", "components": [{"type": ")" + type + "\"" + fields + R"(}]},
                 {"name": "Model", "components": [{"type": "Animation", "playAutomatically": false},
                                                  {"type": "AudioSource", "playOnAwake": false}]},
                 {"name": "Portal", "components": [{"type": "OcclusionPortal", "open": false}]})" +
              more);
        // One frame runs before the test goes on, so a door that plays as it starts is already
        // playing when build() returns, and values a door sets at its start are in place.
        rt.tick();
    }
    // The entry is sent by name, so `op` must match the door's method name exactly, odd spelling
    // included.
    void call(const std::string& op) { object("Door")->SendMessage(op); }
    Strings clips() const {
        Strings out;
        for (const std::string& s : sounds.played) out.push_back(s.substr(0, s.find('@')));
        return out;
    }
    // build() makes the portal closed, so true means that the door, or the test itself, has opened
    // it since.
    bool drawsBehind() { return component<OcclusionPortal>("Portal")->open; }
    bool playing(const char* state) { return component<Animation>("Model")->IsPlaying(state); }
};

// ---- the key door ----

TEST_F(ScriptedDoorTest, TheKeyDoorOpensOnlyWhileExactlyNoKeyIsMissing) {
    struct Case {
        int missing;  // the shared count when the player taps
        bool opens;
    };
    // The case of -1 shows that the door compares with zero exactly: a count below zero refuses
    // just as a missing key does.
    for (Case c : {Case{1, false}, Case{0, true}, Case{-1, false}}) {
        SCOPED_TRACE(c.missing);
        // Every case uses the same object names, so the last case's world and sound log are
        // emptied before the next is built.
        rt.clear();
        sounds.played.clear();
        // The count is shared by the class and outlives the cleared world. Seeding it with 7 means
        // the check for 1 below can pass only if the new door has set it.
        KeyDoorOpen::mainCount = 7;
        build("KeyDoorOpen", R"(, "ObjectRootAnimation": {"ref": "Model"},
                "SaundObjectPlay": {"ref": "Model"}, "SaundPlay": "creak", "SaundPlayClose": "rattle",
                "AnimationPlay": "open", "DoorClose": {"ref": "Blocker"},
                "KeyGUIOFF": {"ref": "NoKey"}, "KeyGUION": {"ref": "KeyIcon"})",
              plain({"Blocker", "KeyIcon"}, true) + plain({"NoKey"}, false));
        EXPECT_EQ(KeyDoorOpen::mainCount, 1) << "a key door that starts: one key missing";
        // Set after build(), because the door's start would overwrite an earlier value with 1.
        KeyDoorOpen::mainCount = c.missing;
        for (int tap = 0; tap < 2; ++tap) call("doorkey");
        // A refused tap shows "NoKey" and leaves the icon and blocker alone; an accepted one hides
        // the icon and blocker and leaves "NoKey" hidden. So all three end up active when refused
        // and inactive when opened.
        EXPECT_EQ(active("NoKey"), !c.opens);
        EXPECT_EQ(active("KeyIcon"), !c.opens);
        EXPECT_EQ(active("Blocker"), !c.opens);
        EXPECT_EQ(playing("open"), c.opens);
        EXPECT_EQ(clips(), c.opens ? (Strings{"creak", "creak"}) : (Strings{"rattle", "rattle"}))
            << "every tap";
    }
}

// ---- the swaps ----

TEST_F(ScriptedDoorTest, EachSwapHidesItsClosedVersionsAndShowsItsOpenOnes) {
    // The strings in `hides` and `shows` serve twice: as the door's field names and as the names
    // of the objects those fields refer to.
    struct Case {
        const char* type;
        const char* entry;
        Strings hides, shows;
    };
    const Case cases[] = {
        {"DoskiApp", "Up", {"ObjectDell"}, {"ObjectON"}},
        {"DoskiVzriv", "Picap", {}, {"QestDoski", "KeyQest", "NGUIKey"}},
        {"DoorAntiBlook", "Picap", {"DoorClose"}, {"DoorSaunLock"}},
        {"DoorOpenLevel04", "Picap", {"DoorCLosed", "DoorCLosed2"}, {"DoorWin", "DoorSaund"}},
        {"DoorWinLevel01", "Picap", {"DoorOpen"}, {"WinLevel", "SoundOpenDoor"}},
        {"DoorOpenLevel02", "OK", {"DoorClosed"}, {"DoorWin", "DoorSaund"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt.clear();
        std::string fields;
        // Wires each field to the object of the same name: "DoorWin" adds `, "DoorWin": {"ref":
        // "DoorWin"}`. Pointers to the two lists let one loop handle both.
        for (const Strings* names : {&c.hides, &c.shows})
            for (const std::string& n : *names)
                fields += ", \"" + n + "\": {\"ref\": \"" + n + "\"}";
        // The closed versions start shown and the open ones hidden, so a door that did nothing
        // would fail each check that follows.
        build(c.type, fields, plain(c.hides, true) + plain(c.shows, false));
        call(c.entry);
        for (const std::string& n : c.hides) EXPECT_FALSE(active(n)) << n;
        for (const std::string& n : c.shows) EXPECT_TRUE(active(n)) << n;
    }
}

// ---- the clip doors ----

TEST_F(ScriptedDoorTest, AClipDoorPlaysItsClipWithItsSoundAndTheStepsItAdds) {
    struct Case {
        const char* type;
        const char* entry;  // "": plays as it starts
        bool sound;
        bool portalFirst;     // the room behind is drawn from the first step
        bool hidesDoorClose;  // the blocker goes with the clip
        bool portalAfter;     // the room behind is culled once the clip has played
    };
    // Each row differs in which optional parts the door has; the fields built below follow the
    // flags, so a door is given only the references its row calls for.
    const Case cases[] = {
        {"AvtoAnimation", "Avto", true, false, false, false},
        {"AutoAnimL2", "", false, false, false, false},
        {"AutoAnimationTouch", "Picap", true, true, true, false},
        {"AnimationDoorCloseOPen", "", true, false, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt.clear();
        sounds.played.clear();
        std::string fields =
            R"(, "ObjectRootAnimation": {"ref": "Model"}, "AnimationPlay": "open")";
        if (c.sound) fields += R"(, "SaundObjectPlay": {"ref": "Model"}, "SaundPlay": "slam")";
        if (c.hidesDoorClose) fields += R"(, "DoorClose": {"ref": "Blocker"})";
        if (c.portalFirst || c.portalAfter) fields += R"(, "OccluBox": {"ref": "Portal"})";
        // Starts before build(), so that anything logged while the door is created and started
        // also counts against the empty log expected at the end.
        LogCapture log;
        build(c.type, fields, plain({"Blocker"}, true));
        // The portal is built closed, so a door that culls the room at the end needs it opened
        // here for the change to show. The clip is already running by now, but its end is still
        // ahead.
        if (c.portalAfter) component<OcclusionPortal>("Portal")->open = true;
        // An empty entry marks a door that has begun by itself in build(); the others must still
        // be at rest until they are called.
        if (*c.entry) {
            EXPECT_FALSE(playing("open")) << "not before its entry";
            call(c.entry);
        }
        EXPECT_TRUE(playing("open"));
        EXPECT_EQ(clips(), c.sound ? Strings{"slam"} : Strings{});
        // Open for two different reasons: the door opened it with its first step, or the test did
        // so above and the door has not closed it yet.
        EXPECT_EQ(drawsBehind(), c.portalFirst || c.portalAfter);
        EXPECT_EQ(active("Blocker"), !c.hidesDoorClose);
        // One frame past the clip's end, where the two reasons part: a portal opened by the door
        // stays open, one that the door culls afterwards is closed.
        rt.runFor(kClip + kFrame);
        EXPECT_EQ(drawsBehind(), c.portalFirst);
        EXPECT_TRUE(log.entries().empty());
    }
}

// ---- the doors that slam shut ----

TEST_F(ScriptedDoorTest, ASlammingDoorLetsThroughWhileItSlamsThenBlocksTheWay) {
    struct Case {
        const char* type;
        const char* entry;
        const char* fields;
        double lasts;         // [s]: the clip's length, or the sound's without a clip
        Strings showsAtOnce;  // along with the slam
        Strings showsAfter;   // once it has slammed
    };
    // Shared by the doors that have a clip. The row without one passes empty fields, and its wait
    // is the 0.4 s of its sound instead.
    const char* slam = R"(, "ObjectRootAnimation2": {"ref": "Model"}, "AnimationPlay2": "close")";
    const Case cases[] = {
        {"AvtoAnimationClosed", "Avto", slam, kClip, {}, {}},
        {"AvtoAnimToo", "Avto2", slam, kClip, {}, {"QestPredmet"}},
        {"DoorBlockL02", "Avto", slam, kClip, {"KeyInfo", "QestMenu"}, {}},
        {"DoorOpenAvtoCod", "ClosedD", slam, kClip, {}, {}},
        {"AvtoClosedNotAnim", "Avto", "", 0.4, {}, {"MenuOPen", "SMS"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt.clear();
        sounds.played.clear();
        std::string fields = std::string(c.fields) + R"(, "SaundObjectPlay2": {"ref": "Model"},
            "SaundPlay2": "rattle", "DoorBlock": {"ref": "Block"}, "DoorBlock2": {"ref": "Block2"})";
        for (const Strings* names : {&c.showsAtOnce, &c.showsAfter})
            for (const std::string& n : *names)
                fields += ", \"" + n + "\": {\"ref\": \"" + n + "\"}";
        // "Block" is there from the start and "Block2" is not, so the test can follow the
        // handover: the first goes at the call, the second comes only after the slam.
        build(c.type, fields,
              plain({"Block"}, true) + solid({"Block2"}, false) + plain(c.showsAtOnce, false) +
                  plain(c.showsAfter, false));
        // Taken before the call, so both deadlines below are counted from the same moment and time
        // spent in one wait does not add to the next.
        const double t0 = now();
        call(c.entry);
        EXPECT_FALSE(active("Block"));
        // While the door slams neither block stands in the way: "Block" has gone and "Block2" has
        // not arrived.
        EXPECT_FALSE(tappable("Block2"));
        EXPECT_EQ(clips(), Strings{"rattle"});
        for (const std::string& n : c.showsAtOnce) EXPECT_TRUE(active(n)) << n;
        // The moment is pinned from both sides: two frames before the end nothing may have
        // appeared, one frame after it everything must have.
        until(t0 + c.lasts - 2 * kFrame);
        EXPECT_FALSE(active("Block2"));
        for (const std::string& n : c.showsAfter) EXPECT_FALSE(active(n)) << n;
        until(t0 + c.lasts + kFrame);
        EXPECT_TRUE(active("Block2"));
        EXPECT_TRUE(tappable("Block2"));
        for (const std::string& n : c.showsAfter) EXPECT_TRUE(active(n)) << n;
    }
}

TEST_F(ScriptedDoorTest, TheQuestMessageShowsOnlyOnceHoweverOftenTheEntryIsUsed) {
    struct Case {
        const char* type;
        const char* entry;
        const char* fields;
        const char* message;   // shown the first time
        const char* question;  // hidden the first time
    };
    // Both doors run the same steps, though their fields differ; the object names "Message" and
    // "Question" are common so that the checks can be shared.
    const Case cases[] = {
        {"AvtoClosedNotAnim", "Avto",
         R"(, "SaundObjectPlay2": {"ref": "Model"}, "SaundPlay2": "rattle",
            "SMS": {"ref": "Message"}, "MenuVopros": {"ref": "Question"})",
         "Message", "Question"},
        {"DoskaLevel8", "Picap", R"(, "DoskaRoot": {"ref": "Model"}, "OpenDoska": "open",
            "openSound": "creak", "QestSMS": {"ref": "Message"}, "QestOFF": {"ref": "Question"})",
         "Message", "Question"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.type);
        rt.clear();
        build(c.type, c.fields, plain({"Message"}, false) + plain({"Question"}, true));
        call(c.entry);
        // Long enough for the message to come up by itself, as the checks after the first use
        // show; the same wait after the second use therefore gives a repeat its full chance to
        // appear.
        rt.runFor(1.5);
        EXPECT_TRUE(active(c.message));
        EXPECT_FALSE(active(c.question));
        object(c.message)->SetActive(false);  // read and put away
        // Both objects are back as they were built, so the second use would be noticed if it
        // changed either one.
        object(c.question)->SetActive(true);
        call(c.entry);
        rt.runFor(1.5);
        EXPECT_FALSE(active(c.message));
        EXPECT_TRUE(active(c.question));
    }
}

TEST_F(ScriptedDoorTest, TheBoardsRefuseTapsWhileTheyMoveAndFallSilentWhenDone) {
    build("DoskaLevel8", R"(, "DoskaRoot": {"ref": "Model"}, "DoskaOFFpicap": {"ref": "Touch"},
            "OpenDoska": "open", "openSound": "unlock", "openvolum": 0.7)",
          solid({"Touch"}, true));
    call("Picap");
    // The touch area is out of reach from the tap until the clip ends, so a second tap cannot
    // restart the boards midway.
    EXPECT_FALSE(tappable("Touch"));
    EXPECT_EQ(sounds.played, Strings{"unlock@" + std::to_string(0.7f)});
    EXPECT_TRUE(playing("open"));
    rt.runFor(kClip + kFrame);
    EXPECT_TRUE(tappable("Touch"));
    // The sound outlasts the clip, so the source is silent here only because the boards stop it,
    // not because it has run out.
    EXPECT_FALSE(component<AudioSource>("Model")->isPlaying()) << "the 2 s sound is cut";
}

// ---- the coffin, the picture, the note, the door that will not open ----

TEST_F(ScriptedDoorTest, TheCoffinShutsTheWayOutThunderedAndChangesTheMusic) {
    build("GrobOpenL9",
          R"(, "GrobAnimationRoot": {"ref": "Model"}, "GrobOFFpicap": {"ref": "Touch"},
            "GrobOpen": "open", "openSound": "creak", "openvolum": 0.5, "AlmaCUB": {"ref": "Soul"},
            "Grom": {"ref": "Sky"}, "GromSaund": "slam", "Level": {"ref": "Music"},
            "SmaneSaund": "scream", "CubAlma": {"ref": "Cube"}, "DoorOpen": {"ref": "WayOpen"},
            "DoorClose": {"ref": "WayShut"})",
          solid({"Touch"}, true) + plain({"WayOpen"}, true) +
              plain({"WayShut", "Soul", "Cube"}, false) +
              R"(, {"name": "Sky", "components": [{"type": "AudioSource", "playOnAwake": false}]},
                   {"name": "Music", "components": [{"type": "AudioSource", "clip": "rattle", "loop": true}]})");
    // The music source has no playOnAwake set to false, so its clip is logged as the level starts
    // and would otherwise stand ahead of the coffin's own sounds.
    sounds.played.clear();  // the music playing from the start
    const double t0 = now();
    call("Picap");
    EXPECT_FALSE(active("WayOpen"));
    EXPECT_TRUE(active("WayShut"));
    EXPECT_TRUE(active("Soul"));
    EXPECT_FALSE(tappable("Touch"));
    EXPECT_TRUE(playing("open"));
    const std::string half = "@" + std::to_string(0.5f);
    // Order matters here: the coffin, the thunder, then the new music. The first two take the
    // volume field, 0.5; the music plays at 1.
    EXPECT_EQ(sounds.played,
              (Strings{"creak" + half, "slam" + half, "scream@" + std::to_string(1.f)}));
    // The music source itself now holds the new clip, so this is a change of track and not a sound
    // laid over the old one.
    EXPECT_EQ(component<AudioSource>("Music")->clip->assetName, "scream");
    // The exit, "Soul" and the sounds change at the tap, but "Cube" waits for the end of the clip.
    until(t0 + kClip - 2 * kFrame);
    EXPECT_FALSE(active("Cube"));
    until(t0 + kClip + kFrame);
    EXPECT_TRUE(active("Cube"));
    // Unlike the boards, whose touch area comes back after their clip, the coffin's stays out of
    // reach.
    EXPECT_FALSE(tappable("Touch")) << "one way";
}

// One object, "Model", serves as both the animated door and the sound's source; the blocker and
// the two pictures are separate so that each swap can be seen.
TEST_F(ScriptedDoorTest, ThePictureDoorSwapsThePicturesOnceTheDoorIsOpen) {
    build("CartinaOpenDoor", R"(, "DoorAnimationRoot": {"ref": "Model"}, "DoorOpen": "open",
            "openCartina": {"ref": "Model"}, "openSound": "creak", "DoorCloseOFF": {"ref": "Blocker"},
            "Kartina1": {"ref": "Hanging"}, "KartinaPhisix": {"ref": "Loose"})",
          plain({"Blocker", "Hanging"}, true) + plain({"Loose"}, false));
    const double t0 = now();
    call("Picap");
    EXPECT_TRUE(playing("open"));
    until(t0 + kClip - 2 * kFrame);
    EXPECT_TRUE(active("Hanging"));
    // The sound belongs to the swap and not to the start of the clip, so nothing has been heard
    // two frames before the clip ends.
    EXPECT_TRUE(sounds.played.empty());
    until(t0 + kClip + kFrame);
    EXPECT_FALSE(active("Blocker"));
    EXPECT_FALSE(active("Hanging"));
    EXPECT_TRUE(active("Loose"));
    EXPECT_EQ(clips(), Strings{"creak"});
}

TEST_F(ScriptedDoorTest, TheNoteDoorShowsItsNoteOnlyWhenCloseIsCalled) {
    build("DoorCloseL5", R"(, "Zametka": {"ref": "Note"})", plain({"Note"}, false));
    // Three taps rather than one, so that a door counting its taps would be caught too.
    for (int tap = 0; tap < 3; ++tap) call("Picap");
    EXPECT_FALSE(active("Note")) << "a tap never reaches Close";
    call("Close");
    EXPECT_TRUE(active("Note"));
}

// The door plays its clip and sound at once, as an opening door would; what differs is that "Box"
// appears when the clip is over.
TEST_F(ScriptedDoorTest, TheDoorThatWillNotOpenShowsWhatShutsItOnceItsAttemptIsOver) {
    build("DoorError", R"(, "DoorRoot": {"ref": "Model"}, "DoorOpen": "open", "openSound": "rattle",
            "openvolum": 0.9, "BoxClosed": {"ref": "Box"})",
          plain({"Box"}, false));
    const double t0 = now();
    call("ErrorDoorClosed");
    EXPECT_EQ(sounds.played, Strings{"rattle@" + std::to_string(0.9f)});
    EXPECT_TRUE(playing("open"));
    // Two frames short of the clip's end and then one frame past it, to show that the box waits
    // for the whole clip.
    until(t0 + kClip - 2 * kFrame);
    EXPECT_FALSE(active("Box"));
    until(t0 + kClip + kFrame);
    EXPECT_TRUE(active("Box"));
}

}  // namespace
