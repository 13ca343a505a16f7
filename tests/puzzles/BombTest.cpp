// The lock container and the bomb close-up it brings up: taps while locked, unlocked and with
// no template, a template that lacks parts; the bomb's shuffle, cuts, countdown, beeps and
// shaking, against a fixed-step timeline.
#include <gtest/gtest.h>

#include "platform/physics/Collider.h"
#include "platform/render/Render.h"
#include "puzzles/LHbombLockTest.h"
#include "puzzles/LHcontainer.h"
#include "puzzles/PuzzleTest.h"

using namespace engine;
using namespace puzzletest;

namespace {

// The room: a player with its camera, a pause button, two message receivers (success and
// failure) and the container, whose template is prefabs/BombPuzzle.json.
class Bomb : public PuzzleTest {
protected:
    // The bomb template with `wireCount` wires and extra fields of LHbombLockTest.
    void bombTemplate(int wireCount, const std::string& fields = "") {
        // Builds two JSON fragments in one pass: the entries of the bomb's "wires" list and the
        // child objects they refer to. Wire i sits at x = -0.6 + 0.4 * i, so three wires stand at
        // -0.6, -0.2 and 0.2. The list puts a comma only between entries, while each child starts
        // with one because it follows the Beeper object.
        std::string wires, children;
        for (int i = 0; i < wireCount; ++i) {
            std::string name = "W" + std::to_string(i);
            wires += std::string(i ? ", " : "") + R"({"ref": "BombPuzzle/)" + name + "\"}";
            children += R"(, {"name": ")" + name + R"(", "tag": "LHwire", "position": [)" +
                        std::to_string(-0.6 + 0.4 * i) + R"(, 0, 0],
                "components": [{"type": "SphereCollider", "radius": 0.1},
                  {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Plain"]}],
                "children": [{"name": "WireCut", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                  {"type": "MeshRenderer", "materials": ["Plain"]}]}, {"name": "IconCut"}]})";
        }
        // The fragment in `fields` is pasted straight after the last field of LHbombLockTest, so
        // it has to begin with a comma; left empty, it adds nothing and the component's own
        // defaults apply. The names here and the "BombPuzzle/..." references have to change
        // together.
        content.write("prefabs/BombPuzzle.json", R"({"name": "BombPuzzle",
            "components": [{"type": "AudioSource", "playOnAwake": false},
              {"type": "MeshFilter", "mesh": "Cube"}, {"type": "MeshRenderer", "materials": ["Plain"]},
              {"type": "LHbombLockTest", "cameraObject": {"ref": "BombPuzzle/Camera"},
               "cutterObject": {"ref": "BombPuzzle/Cutter"}, "timerObject": {"ref": "BombPuzzle/Timer"},
               "beeperObject": {"ref": "BombPuzzle/Beeper"}, "wires": [)" +
                                                     wires + R"(],
               "wireColors": [[1, 0, 0], [0, 1, 0], [0, 0, 1]], "soundCut": "cut", "soundBeep": "beep",
               "soundFail": "fail", "soundUnlock": "unlock")" +
                                                     fields + R"(}],
            "children": [
              {"name": "Camera", "position": [0, 0, -2], "components": [{"type": "Camera"}]},
              {"name": "Cutter", "position": [0, 1, 0],
               "components": [{"type": "Animation", "clip": "SnipSnip", "playAutomatically": false}],
               "children": [{"name": "Blade"}]},
              {"name": "Timer", "components": [{"type": "TextMesh"}]},
              {"name": "Beeper", "components": [{"type": "MeshFilter", "mesh": "Cube"},
                {"type": "MeshRenderer", "materials": ["Plain"]}]})" +
                                                     children + "]}");
    }
    // `lockobj` is raw JSON, so a test can pass "null" for a container without a template. The
    // container names itself as the second receiver: its AnimateContainer message is what hands
    // the controls back to the player, which is why a test that replaces the message list loses
    // them.
    void room(const std::string& lockobj = R"({"prefab": "BombPuzzle"})") {
        loadScene(R"(
          {"name": "Player", "tag": "Player", "position": [1, 0, 3],
           "children": [{"name": "View", "components": [{"type": "Camera"}]}]},
          {"name": "Pause", "components": [{"type": "BoxCollider"}]},
          {"name": "Won", "components": [{"type": "TOther"}]},
          {"name": "Lost", "components": [{"type": "TOther"}]},
          {"name": "Container", "components": [{"type": "AudioSource", "playOnAwake": false},
            {"type": "LHcontainer", "lockobj": )" +
                  lockobj + R"(, "soundLocked": "locked",
             "PlayerCamera": {"ref": "Player/View", "component": "Camera"}, "NGUIPause": {"ref": "Pause"},
             "activateFunctions": [{"reciever": {"ref": "Won"}, "functionName": "Ping"},
                                   {"reciever": {"ref": "Container"}, "functionName": "AnimateContainer"}],
             "failFunctions": [{"reciever": {"ref": "Lost"}, "functionName": "Ping"}]}]})");
        rt.tick();
        container = GameObject::Find("Container")->GetComponent<LHcontainer>();
    }
    // Brings the bomb up with a known shuffle and runs its first frame.
    LHbombLockTest* open(uint64_t seed = 7) {
        // The seed has to be set before the tap, since the shuffle draws its numbers as the bomb
        // comes up. The tick then runs the bomb's first frame, so a frame of the countdown has
        // already gone when this returns.
        RandomF::InitState(seed);
        container->Activate();
        rt.tick();
        // Objects on their way out are skipped, so a bomb that was just destroyed is not mistaken
        // for the new one. With no live bomb the result is null, which callers assert on before
        // using it.
        for (GameObject* go : rt.objects())
            if (auto* b = go->GetComponent<LHbombLockTest>(); b && !go->destroying()) return b;
        return nullptr;
    }
    // Looks a wire up by its object name, which the bomb replaces with the role it deals out:
    // "winWire", "failWire" or "timerWire". Entries of wires already cut are null and are passed
    // over, so with two wires of the same role a second call finds the one that is left.
    Transform* wire(LHbombLockTest& bomb, const std::string& role) {
        for (auto& w : bomb.wires)
            if (w && w->gameObject()->name() == role) return w.get();
        return nullptr;
    }
    // This overload hides the one in PuzzleTest, hence the qualified call. It aims through the
    // bomb's own camera, not the player's, and the tick gives the bomb a frame with the pointer in
    // its new place before a button goes down.
    void pointAt(LHbombLockTest& bomb, Transform& target) {
        PuzzleTest::pointAt(*bomb.cameraObject->gameObject()->GetComponent<Camera>(),
                            target.position());
        rt.tick();
    }
    // Holds the button on the wire until it is cut; false if it was not within 1.5 s.
    bool cut(LHbombLockTest& bomb, const std::string& role) {
        Transform* w = wire(bomb, role);
        if (!w) return false;
        // The wire is destroyed by the cut, so its end is watched through a Ref, which turns null;
        // the plain pointer would be left dangling. The button is released and a frame run even
        // when the cut did not happen, so that the next step starts with the button up.
        Ref<Transform> target = w;
        pointAt(bomb, *w);
        Input::setPointerButton(0, true);
        bool done = secondsUntil([&] { return !target; }, 1.5) > 0;
        Input::setPointerButton(0, false);
        rt.tick();
        return done;
    }
    int pings(const char* receiver) {
        return GameObject::Find(receiver)->GetComponent<scenetest::TOther>()->pings;
    }
    bool bombUp() {
        for (GameObject* go : rt.objects())
            if (go->GetComponent<LHbombLockTest>() && !go->destroying()) return true;
        return false;
    }
    // True only if both the player's camera and the pause collider are on. A false result
    // therefore means that at least one of them is off, not necessarily both.
    bool controlsOn() {
        return container->PlayerCamera->enabled() &&
               GameObject::Find("Pause")->GetComponent<BoxCollider>()->enabled();
    }

    LHcontainer* container = nullptr;
};

TEST_F(Bomb, ALockedContainerBringsThePuzzleUpAtThePlayerOnceAndTakesTheControls) {
    bombTemplate(3);
    room();
    LHbombLockTest* bomb = open();
    ASSERT_NE(bomb, nullptr);
    // The bomb appears at the position the scene gives the Player, (1, 0, 3), not at the origin
    // where its template stands.
    EXPECT_EQ(bomb->transform()->position(), Vector3(1, 0, 3));
    EXPECT_FALSE(any("Player")->activeSelf());
    EXPECT_FALSE(controlsOn());
    EXPECT_EQ(bomb->lockParent.get(), container->transform()) << "handed over by the container";
    EXPECT_TRUE(Input::panelOpen()) << "a desktop player gets the pointer";

    container->Activate();  // tapped again while the puzzle is up
    rt.tick();
    int copies = 0;
    // Objects being destroyed are counted too, unlike in bombUp(), so a second copy that was made
    // and thrown away in the same frame would also show up here.
    for (GameObject* go : rt.objects()) copies += go->GetComponent<LHbombLockTest>() != nullptr;
    EXPECT_EQ(copies, 1);
    EXPECT_FALSE(controlsOn());
}

TEST_F(Bomb, AnUnlockedContainerSendsItsMessagesOnEveryTapAndItsOwnGivesTheControlsBack) {
    bombTemplate(3);
    room();
    // Clearing the flag directly skips the puzzle, so each tap goes straight to the message list.
    container->locked = false;
    container->Activate();
    container->Activate();
    EXPECT_EQ(pings("Won"), 2);
    EXPECT_EQ(pings("Lost"), 0);
    EXPECT_TRUE(controlsOn()) << "AnimateContainer was among the messages";
    EXPECT_FALSE(bombUp());

    // The new list leaves out AnimateContainer. The tap takes the controls before it sends its
    // messages, and a message nobody handles is only logged, so the controls stay off.
    container->activateFunctions = {{GameObject::Find("Won"), "NoSuchOp"}};
    LogCapture log;
    container->Activate();
    EXPECT_TRUE(log.contains("SendMessage NoSuchOp has no receiver!"));
    EXPECT_FALSE(controlsOn()) << "nothing gave them back this time";
}

TEST_F(Bomb, ALockedContainerWithoutATemplatePlaysItsLockedSoundAndKeepsTheControls) {
    room("null");
    container->Activate();
    EXPECT_EQ(sounds.count("locked"), 1);
    EXPECT_TRUE(controlsOn());
    EXPECT_TRUE(any("Player")->activeSelf());
    EXPECT_TRUE(container->locked);
}

TEST_F(Bomb, ATemplateMissingPartsIsRefusedWithWhatItLacksAndThePlayerKeepsControl) {
    // The component stands alone with none of its references filled in. The refusal names the
    // wires, the camera and the cutter; the timer and beeper are unset as well but are not in the
    // expected list.
    content.write("prefabs/BombPuzzle.json", R"({"name": "BombPuzzle",
        "components": [{"type": "LHbombLockTest"}]})");
    room();
    LogCapture log;
    container->Activate();
    // A frame has to pass before checking that no bomb is up, so that one brought up by the tap
    // would have had time to appear.
    rt.tick();
    EXPECT_TRUE(
        log.contains("Container: LHcontainer.lockobj BombPuzzle cannot run, it has no wires, "
                     "puzzle camera, cutter; the container stays locked"))
        << ::testing::PrintToString(log.texts(LogLevel::Error));
    EXPECT_FALSE(bombUp());
    EXPECT_TRUE(any("Player")->activeSelf());
    EXPECT_TRUE(controlsOn());
    EXPECT_TRUE(container->locked);
    EXPECT_FALSE(Input::panelOpen());
}

TEST_F(Bomb, TheShuffleLeavesNoWireInItsPlaceAndEachRoleCarriesItsColour) {
    bombTemplate(3);
    room();
    // Each seed gives another shuffle of the same template. The container stays locked throughout,
    // because no bomb is won, so each open() brings up a fresh one.
    for (uint64_t seed : {1, 2, 3, 4, 5, 6}) {
        SCOPED_TRACE(seed);
        LHbombLockTest* bomb = open(seed);
        ASSERT_NE(bomb, nullptr);
        for (size_t i = 0; i < bomb->wires.size(); ++i) {
            Transform* w = bomb->wires[i].get();
            EXPECT_NE(w->localPosition().x, -0.6f + 0.4f * float(i))
                << "wire " << i << " kept its place";
            // Index into wireColors by role: winWire is 0, failWire 1 and what remains, here the
            // timerWire, is 2. The cut model under the wire has to carry the same colour, as it
            // takes the wire's place after the cut, and it stays hidden until then.
            size_t colour = w->gameObject()->name() == "winWire"    ? 0
                            : w->gameObject()->name() == "failWire" ? 1
                                                                    : 2;
            Color c = w->gameObject()->GetComponent<Renderer>()->material()->color();
            EXPECT_EQ(c, bomb->wireColors[colour]) << w->gameObject()->name();
            Transform* cutModel = w->Find("WireCut");
            EXPECT_EQ(cutModel->gameObject()->GetComponent<Renderer>()->material()->color(), c);
            EXPECT_FALSE(cutModel->gameObject()->activeSelf());
        }
        // The counts run down as the roles are dealt out, so a total of zero means that none was
        // left over.
        EXPECT_EQ(bomb->winWiresCount + bomb->failWiresCount + bomb->timerWiresCount, 0);
        // Destroying the bomb by hand bypasses its win and fail endings, so the activator has to
        // be shown here instead. The tick completes the removal before the next seed opens a bomb.
        Destroy(bomb->gameObject());
        show(container->activator);
        rt.tick();
    }
}

TEST_F(Bomb, CuttingTheDisarmWireWinsTwoSecondsLaterAndOpensTheContainer) {
    bombTemplate(3);
    room();
    LHbombLockTest* bomb = open();
    ASSERT_TRUE(cut(*bomb, "winWire"));
    EXPECT_TRUE(bomb->success);
    // A speed of zero stops the countdown, so it cannot run out during the two seconds before the
    // bomb closes.
    EXPECT_EQ(bomb->timerSpeed, 0);
    EXPECT_EQ(sounds.count("cut"), 1);
    EXPECT_EQ(sounds.count("unlock"), 1);
    // The cut models start out hidden, so the only active one belongs to the wire just cut. It
    // must have moved from the wire to the bomb itself, or it would have gone with the wire.
    GameObject* cutModel = nullptr;
    for (GameObject* go : rt.objects())
        if (go->name() == "WireCut" && go->activeSelf()) cutModel = go;
    ASSERT_NE(cutModel, nullptr) << "the cut ends stay";
    EXPECT_EQ(cutModel->transform()->parent(), bomb->transform());

    // The two waits bracket the delay: after 1.8 s the bomb is still up and no message is sent,
    // after 2.05 s it has closed and the container has sent its messages once.
    seconds(1.8);
    EXPECT_TRUE(bombUp());
    EXPECT_EQ(pings("Won"), 0);
    seconds(0.25);
    EXPECT_FALSE(bombUp());
    EXPECT_FALSE(container->locked);
    EXPECT_EQ(pings("Won"), 1);
    EXPECT_EQ(pings("Lost"), 0);
    EXPECT_TRUE(any("Player")->activeSelf());
    EXPECT_TRUE(controlsOn());
    EXPECT_FALSE(Input::panelOpen());
}

TEST_F(Bomb, CuttingTheExplodeWireSaysByeByeAndFailsOneSecondLater) {
    bombTemplate(3);
    room();
    LHbombLockTest* bomb = open();
    ASSERT_TRUE(cut(*bomb, "failWire"));
    EXPECT_TRUE(bomb->failure);
    EXPECT_EQ(bomb->timerObject->gameObject()->GetComponent<TextMesh>()->text, "BYE BYE");
    EXPECT_EQ(sounds.count("fail"), 1);
    // Checks at 0.5 s and 1.05 s bracket the one-second delay. Only the failure receiver is
    // pinged, and the lock is left as it was.
    seconds(0.5);
    EXPECT_TRUE(bombUp());
    seconds(0.55);
    EXPECT_FALSE(bombUp());
    EXPECT_EQ(pings("Lost"), 1);
    EXPECT_EQ(pings("Won"), 0);
    EXPECT_TRUE(container->locked) << "it can be tapped again";
    EXPECT_TRUE(any("Player")->activeSelf());
}

TEST_F(Bomb, EachSpeedUpCutMultipliesTheCountdownAndAWireWithoutARoleChangesNothing) {
    // Four wires with two speed-up roles and no others leave two wires without a role; these keep
    // their template names, such as "W2".
    bombTemplate(4, R"(, "timerWiresCount": 2, "winWiresCount": 0, "failWiresCount": 0)");
    room();
    LHbombLockTest* bomb = open();
    ASSERT_TRUE(cut(*bomb, "timerWire"));
    seconds(1.1);  // the cutter lets go of the cut wire
    ASSERT_TRUE(cut(*bomb, "timerWire"));
    // The speed starts at 1 and each cut multiplies it by 1.1, so two cuts give 1.1 * 1.1 = 1.21.
    EXPECT_FLOAT_EQ(bomb->timerSpeed, 1.21f);
    seconds(1.1);
    Transform* plain = nullptr;
    for (auto& w : bomb->wires)
        if (w && w->gameObject()->name() != "timerWire") plain = w.get();
    ASSERT_NE(plain, nullptr) << "two wires kept their names";
    ASSERT_TRUE(cut(*bomb, plain->gameObject()->name()));
    EXPECT_FALSE(bomb->success || bomb->failure);
    EXPECT_FLOAT_EQ(bomb->timerSpeed, 1.21f);
    // The wire without a role still makes the cut sound, hence three for three cuts, though speed
    // and outcome stay as they were.
    EXPECT_EQ(sounds.count("cut"), 3);
}

TEST_F(Bomb, LettingGoBeforeTheCutTimeLeavesTheWireAndTheProgressUnwindsAsTheCutterOpens) {
    bombTemplate(3);
    room();
    LHbombLockTest* bomb = open();
    // Held as a Ref so that it reads as false once the wire has been cut and destroyed.
    Ref<Transform> w = wire(*bomb, "winWire");
    pointAt(*bomb, *w);
    Input::setPointerButton(0, true);
    // Half of the one second that a cut takes, so the progress stands near 0.5 on release and the
    // wire survives.
    seconds(0.5);
    Input::setPointerButton(0, false);
    rt.tick();
    EXPECT_TRUE(w) << "not cut";
    EXPECT_FALSE(bomb->isCuttingWire);
    float afterRelease = bomb->wireCutTimeCount;
    EXPECT_NEAR(afterRelease, 0.5f, 2 * kFrame);

    pointAt(*bomb, *w);  // the pointer rests on it again; the cutter reopens meanwhile
    seconds(0.2);
    EXPECT_LT(bomb->wireCutTimeCount, afterRelease);
    float left = bomb->wireCutTimeCount;
    // Some progress has to remain, or the second press would be no different from a first one. If
    // 0.3 s were left, the cut would need another 0.7 s plus the one frame that still unwinds.
    ASSERT_GT(left, 0);
    Input::setPointerButton(0, true);
    double took = secondsUntil([&] { return !w; }, 1.5);
    // The frame of the press still unwinds one frame before the cut counts on.
    EXPECT_NEAR(took, 1 - left + kFrame, 2 * kFrame) << "pressing again soon finishes sooner";
}

TEST_F(Bomb, TheDisplayShowsMinutesSecondsAndTenths) {
    struct Case {
        float left;
        const char* shown;
    };
    // Tenths are cut off, not rounded: 65.37 s is 1 minute, 5 seconds and 3 tenths, 9.95 s shows 9
    // tenths instead of turning into 10 seconds, and 0.05 s already shows zero.
    for (Case c : {Case{99, "01:39:0"}, Case{65.37f, "01:05:3"}, Case{9.95f, "00:09:9"},
                   Case{0.05f, "00:00:0"}})
        EXPECT_EQ(LHbombLockTest::countdownText(c.left), c.shown) << c.left;

    // The start value leaves room for the frame that open() runs: once it is counted off, the
    // display still reads 3 tenths.
    bombTemplate(3, R"(, "timeLeft": 65.3867)");
    room();
    LHbombLockTest* bomb = open();
    EXPECT_EQ(bomb->timerObject->gameObject()->GetComponent<TextMesh>()->text, "01:05:3");
    EXPECT_EQ(bomb->minutes, 1);
    EXPECT_EQ(bomb->seconds, 5);
}

TEST_F(Bomb, TheLampBeepsFasterBelowTenFiveAndTwoSecondsAndTheCountdownFailsAtZero) {
    bombTemplate(3, R"(, "timeLeft": 11)");
    room();
    LHbombLockTest* bomb = open();
    double t0 = Time::time - kFrame;  // the bomb's first frame had counted one frame down
    double failedAt = secondsUntil([&] { return bomb->failure; }, 12);
    ASSERT_GT(failedAt, 0);
    EXPECT_NEAR(Time::time - t0, 11, 2 * kFrame);

    // Intervals by the time left when each beep began.
    std::vector<double> at = sounds.times("beep");
    // Guards the indexing below and makes sure there are enough beeps to measure in each of the
    // three ranges.
    ASSERT_GT(at.size(), 10u);
    EXPECT_NEAR(11 - (at[0] - t0), 10, 2 * kFrame) << "the first beep at 10 s left";
    // Finds the first beep at or below `left` seconds and returns the gap to the beep before it.
    // For 7 s left, that is the first beep at least 4 s after t0. The search starts at 1 because
    // beep 0 has no predecessor; -1 means no beep came that late and fails the comparison.
    auto intervalNear = [&](double left) {
        for (size_t i = 1; i < at.size(); ++i)
            if (11 - (at[i] - t0) <= left) return at[i] - at[i - 1];
        return -1.0;
    };
    // The gap is 1 / 1.1, about 0.91 s, while more than five seconds are left, and half that,
    // about 0.45 s, between five and two.
    EXPECT_NEAR(intervalNear(7), 1 / 1.1, kFrame);
    EXPECT_NEAR(intervalNear(4), 0.5 / 1.1, kFrame);
    EXPECT_NEAR(intervalNear(1), kFrame, 0.001) << "every frame in the last two seconds";
}

TEST_F(Bomb, OrbitingTooFastForOneSecondInAllSetsItOff) {
    bombTemplate(3);
    room();
    LHbombLockTest* bomb = open();
    Transform* view = bomb->cameraObject.get();
    Vector3 centre = bomb->transform()->position();
    float distance = Vector3::Distance(view->position(), centre);

    // The orbit needs the button held and the axis set. Both keep their values from frame to frame
    // until they are changed, so the view turns through the whole wait.
    Input::setPointerButton(2, true);
    Input::setAxis("Mouse X", 0.5f);  // 2.5 degrees a frame: a steady orbit
    seconds(1.5);
    EXPECT_FALSE(bomb->failure);
    EXPECT_NEAR(Vector3::Distance(view->position(), centre), distance, 1e-3)
        << "it circles the bomb";

    Input::setAxis("Mouse X", 1.0f);  // 5 degrees a frame: shaken
    seconds(0.5);
    Input::setAxis("Mouse X", 0);
    seconds(0.5);
    EXPECT_FALSE(bomb->failure) << "half a second of shaking";
    // Shaking adds up across pauses: the 0.5 s before the rest still counts, so another 0.5 s
    // reaches the limit of one second. If the rest cleared it, this would take a full second.
    Input::setAxis("Mouse X", 1.0f);
    double more = secondsUntil([&] { return bomb->failure; }, 1);
    EXPECT_NEAR(more, 0.5, 2 * kFrame);
    EXPECT_TRUE(wire(*bomb, "winWire")) << "every wire intact";
}

}  // namespace
