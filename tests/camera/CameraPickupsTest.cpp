// The battery pick-ups, the camcorder pick-ups, the photographing spot, the dimming at level
// start, switching extra cameras off, and the camera-zone relays.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "camera/BatteryPack.h"
#include "camera/CameraFoto.h"
#include "camera/CameraMAx.h"
#include "camera/CameraPicap.h"
#include "camera/CameraZoneRelay.h"
#include "camera/CineCamera.h"
#include "camera/PicapCameraL7.h"
#include "camera/StartLevelCamera.h"
#include "flow/FadeInOut.h"
#include "platform/core/Engine.h"
#include "platform/core/Observe.h"
#include "platform/physics/Collider.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/Camera.h"

using namespace engine;

namespace {

// Each test gets its own Runtime and an empty preference store. The store is cleared before and
// after, because keys such as "BatteryCount" outlive a Runtime and would change what the next
// camcorder loads.
class Pickups : public ::testing::Test {
protected:
    Runtime rt;  // 60 frames a second
    void SetUp() override { PlayerPrefs::DeleteAll(); }
    void TearDown() override { PlayerPrefs::DeleteAll(); }

    // The active flag is set before the caller adds a component, so with `active` false the
    // component is added to an object that is already off.
    GameObject* object(const char* name, bool active = true) {
        GameObject* go = GameObject::Create(name);
        go->SetActive(active);
        return go;
    }
    CineCamera* camcorder() { return object("Camcorder")->AddComponent<CineCamera>(); }
};

// Two presses in one frame must queue one battery, not two. The object still exists at the second
// call, so the holder itself has to remember that it has been taken.
TEST_F(Pickups, APickedUpBatteryJoinsTheQueueOnceAndItsObjectGoes) {
    CineCamera* cam = camcorder();
    auto* holder = object("Battery")->AddComponent<BatteryHolder>();
    rt.tick();
    holder->PickUp();
    holder->PickUp();  // the object lasts until the end of the frame
    EXPECT_EQ(cam->BatteryCount(), 1);
    EXPECT_EQ(cam->batteryHolder.front().Energy, 200);
    rt.tick();
    EXPECT_EQ(GameObject::Find("Battery"), nullptr);
}

// The tick after PickUp is the one that would remove a battery that had been taken, so finding the
// object after it shows that a failed pick-up costs the player nothing.
TEST_F(Pickups, WithoutACamcorderTheBatteryStaysWithAnError) {
    auto* holder = object("Battery")->AddComponent<BatteryHolder>();
    rt.tick();
    LogCapture log;
    holder->PickUp();
    rt.tick();
    EXPECT_NE(GameObject::Find("Battery"), nullptr);
    EXPECT_TRUE(log.contains("Battery: BatteryHolder found no camcorder to take its battery"));
}

// The saved count replaces the starting battery and is not added to it: with 2 saved the result is
// 2, not 3, and with nothing saved the one given battery stays.
TEST_F(Pickups, AStartingBatteryIsGivenAtOnceUnlessSavedBatteriesReplaceIt) {
    struct Case {
        const char* what;
        int saved;  // stored "BatteryCount"; 0 = none
        int expected;
    };
    for (Case c : {Case{"nothing saved", 0, 1}, Case{"two saved", 2, 2}}) {
        SCOPED_TRACE(c.what);
        PlayerPrefs::DeleteAll();
        if (c.saved) PlayerPrefs::SetInt("BatteryCount", c.saved);
        // Created first, so it starts before the camcorder loads.
        object("StartBattery")->AddComponent<BatteryStart>();
        CineCamera* cam = camcorder();
        rt.tick();
        EXPECT_EQ(cam->BatteryCount(), c.expected);
        rt.tick();
        EXPECT_EQ(GameObject::Find("StartBattery"), nullptr);
        // The first camcorder remains the instance until it is destroyed, so it has to be gone
        // before the next case builds its own. The tick carries out the destruction.
        Destroy(cam->gameObject());
        rt.tick();
    }
}

TEST_F(Pickups, TakingTheCamcorderShowsItsControlsAndClearsTheHint) {
    auto* picap = object("Lying")->AddComponent<CameraPicap>();
    // The field points at the component's own object, so Picap has to switch off the very object
    // it runs on, and the last row of the table checks that.
    picap->CameraPicap_ = picap->gameObject();
    picap->CameraBatt = object("Batt", false);
    picap->CameraCnopca = object("Cnopca", false);
    picap->CameraPoisk = object("Poisk");
    picap->DoorWin = object("DoorWin");
    picap->Picap();
    for (auto [ref, on] : {std::pair{&picap->CameraBatt, true},
                           {&picap->CameraCnopca, true},
                           {&picap->CameraPoisk, false},
                           {&picap->DoorWin, false},
                           {&picap->CameraPicap_, false}})
        EXPECT_EQ((*ref)->activeSelf(), on) << (*ref)->name();
}

// Unlike the other camcorder pick-up test, this one also looks at the preference store:
// "CameraONOFF" has to be 1 after the pick-up, next to the three objects changing state.
TEST_F(Pickups, TheLevel7CamcorderRecordsThatThePlayerOwnsOne) {
    auto* picap = object("Lying")->AddComponent<PicapCameraL7>();
    picap->CameraPicapOFF = object("Off");
    picap->CameraPicapON = object("On", false);
    picap->CameraOBJ = picap->gameObject();
    picap->Picap();
    EXPECT_EQ(PlayerPrefs::GetInt("CameraONOFF"), 1);
    EXPECT_FALSE(picap->CameraPicapOFF->activeSelf());
    EXPECT_TRUE(picap->CameraPicapON->activeSelf());
    EXPECT_FALSE(picap->CameraOBJ->activeSelf());
}

// Adds a spot that has not been photographed yet and a record of each sound that starts. Both
// SetUp and TearDown call the base versions, so the preferences are still cleared around each
// test.
class Photographing : public Pickups {
protected:
    std::unique_ptr<AudioClip> shutter = AudioClip::Create("shutter", 4410, 1, 44100);
    CameraFoto* spot = nullptr;
    std::vector<std::string> sounds;
    int token = 0;

    void SetUp() override {
        Pickups::SetUp();
        // The listener captures this fixture, so the token is kept and TearDown removes the
        // listener before the fixture is destroyed.
        token = observe::soundStarted().add(
            [this](const std::string&, const std::string& clip, float) { sounds.push_back(clip); });
        GameObject* go = object("Spot");
        auto* source = go->AddComponent<AudioSource>();
        // With playback on awake switched off, the sounds recorded are those the spot itself
        // starts.
        source->playOnAwake = false;
        spot = go->AddComponent<CameraFoto>();
        spot->Camera = source;
        spot->openSound = shutter.get();
        spot->Zapiska = "Foto1";
        spot->CameraOFF = object("CameraOFF");
        spot->Photo01 = object("Photo01", false);
        spot->SMS = object("SMS", false);
    }
    void TearDown() override {
        observe::soundStarted().remove(token);
        Pickups::TearDown();
    }
};

// Runs through the spot's states in order: untouched, photographed, then asked again. Protected is
// called before and after, and hides CameraOFF only once the photograph has been taken.
TEST_F(Photographing, TheFirstPhotographStoresItsKeyAndLaterOnesDoNothing) {
    spot->Protected();
    EXPECT_TRUE(spot->CameraOFF->activeSelf()) << "not photographed yet";

    spot->opendoor();
    EXPECT_EQ(PlayerPrefs::GetInt("Foto1"), 1);
    EXPECT_TRUE(spot->SMS->activeSelf());
    EXPECT_TRUE(spot->Photo01->activeSelf());
    EXPECT_FALSE(spot->CameraOFF->activeSelf());
    EXPECT_FALSE(spot->dclosed);

    // Undoes two visible results of the first photograph. If the second opendoor did its work
    // again, the key would be back and CameraOFF would be off; the sound list would also hold
    // "shutter" twice.
    PlayerPrefs::DeleteKey("Foto1");
    spot->CameraOFF->SetActive(true);
    spot->opendoor();
    EXPECT_FALSE(PlayerPrefs::HasKey("Foto1"));
    EXPECT_EQ(sounds, std::vector<std::string>{"shutter"});
    EXPECT_TRUE(spot->CameraOFF->activeSelf());
    // The key is still deleted here, so Protected must go by what the spot remembers, not by the
    // stored value.
    spot->Protected();
    EXPECT_FALSE(spot->CameraOFF->activeSelf());
}

// An empty key name is reported and nothing is written under "", but the player still gets to see
// the photo.
TEST_F(Photographing, AnEmptyKeyNameStoresNothingButStillShowsThePhoto) {
    spot->Zapiska.clear();
    LogCapture log;
    spot->opendoor();
    EXPECT_TRUE(log.contains("Spot: CameraFoto.Zapiska names no key"));
    EXPECT_FALSE(PlayerPrefs::HasKey(""));
    EXPECT_TRUE(spot->Photo01->activeSelf());
}

TEST_F(Pickups, TheLevelStartDimsTheScreenAndClearsItAgain) {
    // Both values are static and shared, so they are set to a known start. The sample at 1.4 s
    // expects exactly these, which shows that the dimming has not begun too early.
    FadeInOut::fadeDir = -1;
    FadeInOut::fadeSpeed = 0.3f;
    object("Dim")->AddComponent<CameraMAx>();
    struct Sample {
        double at;  // [s] after the start
        int dir;
        float speed;
    };
    // The samples bracket the two changes: darkening begins between 1.4 and 1.6 s, clearing
    // between 3.4 and 3.6 s. They must stay in ascending order, because the loop below can only
    // move time forward.
    const Sample timeline[] = {{1.4, -1, 0.3f}, {1.6, 1, 0.2f}, {3.4, 1, 0.2f}, {3.6, -1, 0.5f}};
    rt.tick();
    // Taken after the first tick, since the component's start runs in that frame and its delays
    // count from there.
    double start = Time::time;
    for (const Sample& s : timeline) {
        while (Time::time < start + s.at) rt.tick();
        EXPECT_EQ(FadeInOut::fadeDir, s.dir) << "at " << s.at;
        EXPECT_EQ(FadeInOut::fadeSpeed, s.speed) << "at " << s.at;
    }
}

// The first field holds a Camera, the other two hold transforms whose object has to be searched
// for one.
TEST_F(Pickups, ExtraCamerasAreSwitchedOffAtTheStart) {
    auto* start = object("Start")->AddComponent<StartLevelCamera>();
    auto* one = object("One")->AddComponent<Camera>();
    auto* two = object("Two")->AddComponent<Camera>();
    start->PlayerCamera = one;
    start->PlayerCamera1 = two->gameObject()->transform();
    // This object has no Camera on purpose: the start must log that and still switch off the other
    // two.
    start->PlayerCamera2 = object("NoCamera")->transform();
    LogCapture log;
    rt.tick();
    EXPECT_FALSE(one->enabled());
    EXPECT_FALSE(two->enabled());
    EXPECT_TRUE(log.contains("NoCamera carries no Camera"));
}

// Takes what the relays pass on.
class ZoneWatcher : public Behaviour {
public:
    // Calls are kept in order of arrival, with the name of the collider's object, or "?" for a
    // null collider.
    std::vector<std::string> seen;
    void Entered(Collider* c) { seen.push_back("enter " + (c ? c->gameObject()->name() : "?")); }
    void Stayed(Collider* c) { seen.push_back("stay " + (c ? c->gameObject()->name() : "?")); }
    void Left(Collider* c) { seen.push_back("exit " + (c ? c->gameObject()->name() : "?")); }
    void Said(std::string s) { seen.push_back(s); }
    ENGINE_REFLECT(ZoneWatcher, OPS(Entered, Stayed, Left, Said))
};

TEST_F(Pickups, CameraZoneRelaysPassOnlyTheirOwnTagWithTheCollider) {
    auto* watcher = object("Watcher")->AddComponent<ZoneWatcher>();
    // "Entered" has no stored argument and so receives the collider, while "Said" receives its own
    // stored text. The exit listener names the object instead of the component, so the operation
    // has to be found on one of its components.
    auto wire = [&](Utility::CameraZoneRelay* relay) {
        relay->onEnter.listeners = {{watcher, "Entered", {}},
                                    {watcher, "Said", {OpArg("own argument")}}};
        relay->onStay.listeners = {{watcher, "Stayed", {}}};
        relay->onExit.listeners = {{watcher->gameObject(), "Left", {}}};
    };
    GameObject* zone = object("Zone");
    auto* on = zone->AddComponent<Utility::PlayerCameraT>();
    auto* off = zone->AddComponent<Utility::PlayerCameraTOFF>();
    wire(on);
    wire(off);
    auto collider = [&](const char* name, const char* tag) {
        GameObject* go = object(name);
        go->setTag(tag);
        return go->AddComponent<BoxCollider>();
    };
    Collider* t = collider("T", "CameraT");
    Collider* toff = collider("TOFF", "CameraTOFF");
    Collider* player = collider("Player", "Player");
    // The handlers are called directly, with no physics step, so the order is fixed. T passes `on`
    // twice and is dropped by `off`, TOFF passes only `off`, and Player passes neither.
    for (Collider* c : {t, toff, player}) {
        on->OnTriggerEnter(c);
        off->OnTriggerStay(c);
        on->OnTriggerExit(c);
    }
    EXPECT_EQ(watcher->seen,
              (std::vector<std::string>{"enter T", "own argument", "exit T", "stay TOFF"}));
}

}  // namespace
