// The save-slot menu: its options, panels and loads; saving a slot and starting from one; the
// trigger registry's flags.
#include <memory>

#include "flow/FlowTest.h"
#include "flow/LoadSave.h"
#include "flow/Menu.h"
#include "flow/SavedTriggers.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"

using namespace engine;
using namespace flowtest;

namespace {

// Two slots, three triggers; the sliders take any value so that the tests reach every case.
constexpr const char* kSlots = R"(
  {"id": "cam", "tag": "MainCamera", "components": [
    {"type": "AudioSource", "playOnAwake": false},
    {"type": "Menu", "Obvod": {"ref": "ui/obvod", "component": "UIImage"},
     "Obvod2": {"ref": "ui/obvod2", "component": "UIImage"},
     "_LoadScene": {"ref": "loader", "component": "LoadScene"},
     "MenuParentObject": {"ref": "ui/main"}, "FoneLoad": {"ref": "ui/fone"},
     "LoadParentObject": {"ref": "ui/loading"}, "OptionsParentObject": {"ref": "ui/options"},
     "CreditsParentObject": {"ref": "ui/credits"}, "SaveLoadParentObject": {"ref": "ui/saveload"},
     "SliderSound": {"ref": "ui/options/sound", "component": "UISlider"},
     "SliderGraph": {"ref": "ui/options/graph", "component": "UISlider"},
     "SliderResolut": {"ref": "ui/options/resolution", "component": "UISlider"},
     "_AudioSource": {"ref": "cam", "component": "AudioSource"},
     "ButtonsSaved": [{"ref": "ui/slot0", "component": "UIText"},
                      {"ref": "ui/slot1", "component": "UIText"}]}]},
  {"id": "loader", "components": [{"type": "LoadScene", "levelName": "Slots"}]},
  {"id": "player", "position": [1, 0, 1], "components": [
    {"type": "LoadSave", "Player": {"ref": "player"}, "ZeroPosition": [0, 0.5, -2],
     "ButtonsSaved": [{"ref": "ui/slot0", "component": "UIText"},
                      {"ref": "ui/slot1", "component": "UIText"}],
     "_SavedTriggers": {"ref": "triggers", "component": "SavedTriggers"}}]},
  {"id": "triggers", "components": [
    {"type": "SavedTriggers",
     "TriggerObjects": [{"ref": "triggers/t0"}, {"ref": "triggers/t1"}, {"ref": "triggers/t2"}],
     "_NumsSaveds": [{"SaveTrig": [0, 0, 0]}, {"SaveTrig": [0, 0, 0, 0]}]}],
   "children": [{"id": "t0"}, {"id": "t1"}, {"id": "t2"}]},
  {"id": "ui", "components": [{"type": "Canvas"}], "children": [
    {"id": "obvod", "components": [{"type": "RectTransform", "anchoredPosition": [5, 5]},
                                   {"type": "UIImage"}]},
    {"id": "obvod2", "components": [{"type": "RectTransform"}, {"type": "UIImage"}]},
    {"id": "main"}, {"id": "fone", "active": false}, {"id": "loading", "active": false},
    {"id": "saveload", "active": false}, {"id": "credits", "active": false},
    {"id": "options", "active": false, "children": [
      {"id": "sound", "components": [{"type": "UISlider", "minValue": -10, "maxValue": 10}]},
      {"id": "graph", "components": [{"type": "UISlider", "minValue": -10, "maxValue": 10}]},
      {"id": "resolution", "components": [{"type": "UISlider", "minValue": -10, "maxValue": 10}]}]},
    {"id": "slot0", "components": [{"type": "UIText", "text": "Empty"}]},
    {"id": "slot1", "components": [{"type": "UIText", "text": "Empty"}]},
    {"id": "button", "components": [{"type": "RectTransform", "anchoredPosition": [-40, 120]},
                                    {"type": "UIImage"}]}]})";

const DateTime kSaveTime{2027, 1, 5, 12, 0, 0};  // "1/5/2027 12:00:00 PM"

class SaveSlots : public FlowTest {
protected:
    // Preferences, screen, application state and clock are all static, so each test starts by
    // resetting them. The fixed clock makes the saved time an exact string that can be compared.
    SaveSlots() {
        PlayerPrefs::DeleteAll();
        Screen::reset();
        Application::reset();
        DateTime::setFixedNow(kSaveTime);
    }
    ~SaveSlots() override {
        PlayerPrefs::DeleteAll();
        DateTime::clearFixedNow();
    }

    // Builds the scene (with `loaderScene` as the loader's target) and runs its Start.
    void start(const std::string& loaderScene = "Slots") {
        // The 20 is the length of the text being replaced, "levelName": "Slots" with its quotes.
        // If that text in kSlots changes, the length must change with it; if the text is no longer
        // found, replace throws std::out_of_range.
        std::string text = kSlots;
        text.replace(text.find(R"("levelName": "Slots")"), 20,
                     R"("levelName": ")" + loaderScene + R"(")");
        scene("Slots", text);
        buildList(R"(["Slots"])");
        boot("Slots");
        // The clips are assigned before the first tick, so the menu has its sounds by the time its
        // Start runs.
        wire();
        rt.tick();
    }
    // Looks the scene's parts up again (after a reload) and gives the menu its sounds.
    void wire() {
        // These pointers belong to the scene that is loaded now. Once a reload has replaced the
        // objects they must not be used until this has run again, and the new menu also needs its
        // clips set again.
        cam = GameObject::Find("cam");
        menu = cam->GetComponent<Menu>();
        source = cam->GetComponent<AudioSource>();
        menu->ClickClip = click.get();
        menu->UnderLineClip = underline.get();
        saver = GameObject::Find("player")->GetComponent<LoadSave>();
        triggers = GameObject::Find("triggers")->GetComponent<SavedTriggers>();
    }
    static bool activeSelf(const char* path) { return findAny(path)->activeSelf(); }
    // Finds inactive objects too (GameObject::Find sees active ones only).
    static GameObject* findAny(const std::string& path) {
        // The search covers "ui" and its descendants only, and "ui" itself must be active to be
        // found. A missing path records a failure and gives back the root, so that callers can go
        // on without a null pointer.
        GameObject* root = GameObject::Find("ui");
        for (auto* rect : root->GetComponentsInChildren<Transform>(true))
            if (rect->gameObject()->path() == path) return rect->gameObject();
        ADD_FAILURE() << "no object " << path;
        return root;
    }
    static std::string text(const char* path) {
        return findAny(path)->GetComponent<UIText>()->text();
    }
    static UISlider* slider(const char* id) {
        return findAny(std::string("ui/options/") + id)->GetComponent<UISlider>();
    }
    static Vector2 anchored(const char* path) {
        return findAny(path)->GetComponent<RectTransform>()->anchoredPosition;
    }
    bool playing(const std::unique_ptr<AudioClip>& clip) const {
        // Comparing the clip's address tells the click from the underline sound; isPlaying alone
        // would accept either.
        return source->isPlaying() && source->clip.get() == clip.get();
    }

    // 44100 samples at 44100 Hz make one second of sound, long enough to be still playing when a
    // test checks it right after the call. The fixture owns both clips and the menu is given plain
    // pointers.
    std::unique_ptr<AudioClip> click = AudioClip::Create("click", 44100, 1, 44100);
    std::unique_ptr<AudioClip> underline = AudioClip::Create("underline", 44100, 1, 44100);
    GameObject* cam = nullptr;
    Menu* menu = nullptr;
    AudioSource* source = nullptr;
    LoadSave* saver = nullptr;
    SavedTriggers* triggers = nullptr;
    // As a member it is constructed before the constructor's body runs, so it captures messages
    // from the scene's boot and first tick too.
    LogCapture log;
};

// ---------------------------------------------------------------- options

struct OptionsCase {
    const char* name;
    float sound, graph, resolution;  // slider values
    float volume;                    // global volume applied
    int quality;                     // quality level applied
    int width, height;               // screen; 0 = left as it was (1024 x 768 windowed)
};

void PrintTo(const OptionsCase& c, std::ostream* os) {
    *os << c.name;
}

class SaveOptionsApplies : public SaveSlots, public ::testing::WithParamInterface<OptionsCase> {};

TEST_P(SaveOptionsApplies, TheThreeSlidersAndStoresThem) {
    const OptionsCase& c = GetParam();
    start();
    menu->OnOptions();
    // Start has already applied a resolution, so the screen is put into a known state that no row
    // of the table asks for. A slider value that matches no resolution must leave exactly this
    // state.
    Screen::SetResolution(1024, 768, false);
    slider("sound")->setValue(c.sound);
    slider("graph")->setValue(c.graph);
    slider("resolution")->setValue(c.resolution);

    cam->SendMessage("SaveOptions");
    // The raw slider values are stored, not the settings derived from them: a sound value of 3 is
    // stored as 3 although the volume applied is 1.
    EXPECT_EQ(PlayerPrefs::GetFloat("SliderSound"), c.sound);
    EXPECT_EQ(PlayerPrefs::GetFloat("SliderGraph"), c.graph);
    EXPECT_EQ(PlayerPrefs::GetFloat("SliderResolut"), c.resolution);
    EXPECT_FLOAT_EQ(AudioListener::volume, c.volume);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), c.quality);
    // A width of 0 in the table means that no resolution was applied, so size and windowed mode
    // must both be as set above. Any resolution that is applied also turns on full screen.
    const bool changed = c.width != 0;
    EXPECT_EQ(Screen::width(), changed ? c.width : 1024);
    EXPECT_EQ(Screen::height(), changed ? c.height : 768);
    EXPECT_EQ(Screen::fullScreen(), changed);
    EXPECT_EQ(anchored("ui/obvod"), Vector2(0, 0));
    EXPECT_FALSE(activeSelf("ui/options"));
    EXPECT_TRUE(activeSelf("ui/main"));
    EXPECT_TRUE(playing(click));
}

// The quality level is the graph value plus one, with halves rounded to the even number: 1.5 gives
// 2.5 and so 2, while 0.5 gives 1.5 and also 2, and 3.6 gives 4.6 and so 5. Resolution values 0 to
// 3 pick 800x600, 1280x720, 1600x900 and 1920x1080; 1.5, 4 and -1 match none and leave the screen
// alone. Volume is capped at 1.
INSTANTIATE_TEST_SUITE_P(
    Sliders, SaveOptionsApplies,
    ::testing::Values(OptionsCase{"Lowest", 0.25f, 0, 0, 0.25f, 1, 800, 600},
                      OptionsCase{"HalfRoundsDownToEven", 1, 1.5f, 1, 1, 2, 1280, 720},
                      OptionsCase{"HalfRoundsUpToEven", 0.5f, 0.5f, 2, 0.5f, 2, 1600, 900},
                      OptionsCase{"Highest", 0.75f, 3.6f, 3, 0.75f, 5, 1920, 1080},
                      OptionsCase{"BetweenResolutions", 0, 2.5f, 1.5f, 0, 4, 0, 0},
                      OptionsCase{"PastTheLastResolution", 0.1f, 2, 4, 0.1f, 3, 0, 0},
                      OptionsCase{"BeforeTheFirstResolution", 0.1f, -1, -1, 0.1f, 0, 0, 0},
                      OptionsCase{"VolumeAboveOneIsFull", 3, 0, 0, 1, 1, 800, 600}),
    [](const auto& info) { return std::string(info.param.name); });

// With no stored keys the defaults are volume 1, graph 0 (quality 0 + 1) and resolution 0. They
// are applied at startup without being written, so the keys stay absent.
TEST_F(SaveSlots, AFreshInstallStartsAtFullVolumeLevelOneAnd800x600FullScreen) {
    start();
    EXPECT_EQ(AudioListener::volume, 1);
    EXPECT_EQ(slider("sound")->value(), 1);
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 1);
    EXPECT_EQ(Screen::width(), 800);
    EXPECT_EQ(Screen::height(), 600);
    EXPECT_TRUE(Screen::fullScreen());
    EXPECT_EQ(text("ui/slot0"), "Empty");
    EXPECT_FALSE(PlayerPrefs::HasKey("SliderSound")) << "nothing is stored before a choice";
}

TEST_F(SaveSlots, StartLabelsTheSavedSlotsAndAppliesTheStoredOptions) {
    // Saved1 is what makes the slot count as used. Slot 0 gets a time but no such key, so its
    // label must stay "Empty".
    PlayerPrefs::SetInt("Saved1", 1);
    PlayerPrefs::SetString("TimeSave1", "2/3/2027 9:05:00 AM");
    PlayerPrefs::SetString("TimeSave0", "never shown: slot 0 holds no save");
    PlayerPrefs::SetFloat("SliderSound", 0.4f);
    PlayerPrefs::SetFloat("SliderGraph", 3);
    PlayerPrefs::SetFloat("SliderResolut", 3);
    start();
    EXPECT_EQ(text("ui/slot0"), "Empty");
    EXPECT_EQ(text("ui/slot1"), "Saved: 2/3/2027 9:05:00 AM");
    EXPECT_EQ(slider("sound")->value(), 0.4f);
    EXPECT_EQ(slider("graph")->value(), 3);
    EXPECT_EQ(slider("resolution")->value(), 3);
    EXPECT_FLOAT_EQ(AudioListener::volume, 0.4f);
    // The stored graph value 3 gives level 3 + 1 = 4, by the same rule as when the options are
    // saved.
    EXPECT_EQ(QualitySettings::GetQualityLevel(), 4);
    EXPECT_EQ(Screen::width(), 1920);
}

// ---------------------------------------------------------------- panels and highlight

struct PanelCase {
    const char* op;
    const char* hidden;
    const char* shown;
};

void PrintTo(const PanelCase& c, std::ostream* os) {
    *os << c.op;
}

class PanelSwitch : public SaveSlots, public ::testing::WithParamInterface<PanelCase> {};

TEST_P(PanelSwitch, ClicksHidesOnePanelAndShowsAnother) {
    const PanelCase& c = GetParam();
    start();
    // Some of these panels are inactive in the scene, so the one to be hidden is switched on
    // first; otherwise its check would hold without the call doing anything.
    findAny(c.hidden)->SetActive(true);
    cam->SendMessage(c.op);
    EXPECT_FALSE(activeSelf(c.hidden));
    EXPECT_TRUE(activeSelf(c.shown));
    EXPECT_TRUE(playing(click));
}

INSTANTIATE_TEST_SUITE_P(Panels, PanelSwitch,
                         ::testing::Values(PanelCase{"OnOptions", "ui/main", "ui/options"},
                                           PanelCase{"OnCredits", "ui/main", "ui/credits"},
                                           PanelCase{"OnSaveLoad", "ui/main", "ui/saveload"},
                                           PanelCase{"ExitSaveLoad", "ui/saveload", "ui/main"},
                                           PanelCase{"OnExitCredits", "ui/credits", "ui/main"}),
                         [](const auto& info) { return std::string(info.param.op); });

TEST_F(SaveSlots, LeavingTheCreditsPutsTheHighlightBackAtTheCentre) {
    start();
    cam->SendMessage("OnExitCredits");
    // The frame starts at (5, 5) in the scene, so (0, 0) can only come from a move.
    EXPECT_EQ(anchored("ui/obvod"), Vector2(0, 0));
}

TEST_F(SaveSlots, HighlightMovesItsFrameOverTheImageWithTheHighlightSound) {
    start();
    UIImage* button = findAny("ui/button")->GetComponent<UIImage>();
    // The second highlight operation moves obvod2 to the button's own anchored position, (-40,
    // 120), and must leave the first frame at its scene position (5, 5).
    cam->SendMessage("OnObvodka2", OpArg(button));
    EXPECT_EQ(anchored("ui/obvod2"), Vector2(-40, 120));
    EXPECT_EQ(anchored("ui/obvod"), Vector2(5, 5));
    EXPECT_TRUE(playing(underline));

    menu->OnObvodka(nullptr);  // no image: a warning, nothing moves
    EXPECT_EQ(anchored("ui/obvod"), Vector2(5, 5));
    EXPECT_TRUE(log.contains("the highlight needs a UI image"));
}

// A frame that frames no button would be a bare block over the menu: the frames are drawn only
// from a highlight until the panel changes or the menu puts Obvod back at the centre.
TEST_F(SaveSlots, HighlightFramesAreDrawnOnlyWhileTheyFrameAButton) {
    start();
    UIImage* button = findAny("ui/button")->GetComponent<UIImage>();
    // Reads the enabled flag of the frame's image, which is separate from the active state of its
    // object.
    auto drawn = [this](const char* frame) {
        return findAny(frame)->GetComponent<UIImage>()->enabled();
    };
    EXPECT_FALSE(drawn("ui/obvod"));
    EXPECT_FALSE(drawn("ui/obvod2"));

    const char* const leaves[] = {"OnSaveLoad",  "ExitSaveLoad", "OnOptions",
                                  "SaveOptions", "OnCredits",    "OnExitCredits"};
    for (const char* leave : leaves) {
        // Both frames are highlighted afresh in every round, because the previous operation
        // switched them off. Without this, only the first operation in the list would be put to
        // the test.
        cam->SendMessage("OnObvodka", OpArg(button));
        cam->SendMessage("OnObvodka2", OpArg(button));
        EXPECT_TRUE(drawn("ui/obvod"));
        EXPECT_TRUE(drawn("ui/obvod2"));
        cam->SendMessage(leave);
        EXPECT_FALSE(drawn("ui/obvod")) << leave;
        EXPECT_FALSE(drawn("ui/obvod2")) << leave;
    }
}

TEST_F(SaveSlots, ExitClicksAndQuits) {
    start();
    cam->SendMessage("OnExit");
    EXPECT_TRUE(Application::quitRequested());
    EXPECT_TRUE(playing(click));
}

// ---------------------------------------------------------------- loading

TEST_F(SaveSlots, LoadingAnEmptySlotChangesNothing) {
    start();
    // The panel is opened first to show that a refused load leaves it open.
    findAny("ui/saveload")->SetActive(true);
    cam->SendMessage("OnLoadGame", OpArg(1));
    EXPECT_FALSE(source->isPlaying());
    EXPECT_TRUE(activeSelf("ui/saveload"));
    EXPECT_TRUE(activeSelf("ui/main"));
    EXPECT_FALSE(activeSelf("ui/loading"));
    // Neither key may be written: a leftover Load of 1 would make the next scene start try to
    // restore a slot.
    EXPECT_FALSE(PlayerPrefs::HasKey("Load"));
    EXPECT_FALSE(PlayerPrefs::HasKey("NmSav"));
    EXPECT_LT(secondsUntilSceneChange(1), 0);
}

TEST_F(SaveSlots, LoadingASavedSlotMarksItAndReloadsThroughTheLoader) {
    PlayerPrefs::SetInt("Saved1", 1);
    start();
    // The scene reloads under the same name, so active() cannot tell a reload from no load at all.
    // This reference turns false once the old camera object is destroyed, which proves the reload.
    Ref<GameObject> before = cam;
    cam->SendMessage("OnLoadGame", OpArg(1));
    // The two keys carry the request across the reload: Load says that a slot is to be restored,
    // and NmSav says which one.
    EXPECT_EQ(PlayerPrefs::GetInt("Load"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NmSav"), 1);
    EXPECT_TRUE(playing(click));
    for (const char* panel : {"ui/main", "ui/saveload", "ui/credits", "ui/options"})
        EXPECT_FALSE(activeSelf(panel)) << panel;
    EXPECT_TRUE(activeSelf("ui/loading"));
    EXPECT_TRUE(activeSelf("ui/fone"));
    EXPECT_TRUE(GameObject::Find("loader")->GetComponent<LoadScene>()->isLoading);
    rt.runFrames(3);
    EXPECT_FALSE(before) << "the scene was loaded again";
    EXPECT_EQ(active(), "Slots");
}

TEST_F(SaveSlots, NewGameStartsTheNextSceneAtItsStartPosition) {
    // Stands for a mark left by an earlier load. A new game has to reset it to 0, or the next
    // scene would try to restore a slot.
    PlayerPrefs::SetInt("Load", 1);
    start();
    cam->SendMessage("OnLoadLevel");
    EXPECT_EQ(PlayerPrefs::GetInt("Load"), 0);
    EXPECT_TRUE(activeSelf("ui/loading"));
    EXPECT_FALSE(activeSelf("ui/main"));
    rt.runFrames(3);
    // The reload replaced every object, so the pointers are looked up again, and the tick after it
    // runs the new scene's Start. The player is placed at (1, 0, 1) in the scene, so the final
    // position shows that ZeroPosition was applied.
    wire();
    rt.tick();
    EXPECT_EQ(saver->transform()->position(), Vector3(0, 0.5f, -2));
}

TEST_F(SaveSlots, ALoadThatFailsLeavesTheMenuOnItsMainPanel) {
    PlayerPrefs::SetInt("Saved0", 1);
    // "Nowhere" is not in the build list, so the load cannot succeed. The menu has to take back
    // the loading panels it showed and return to the main one, and the log has to name the scene.
    start("Nowhere");
    cam->SendMessage("OnLoadGame", OpArg(0));
    rt.runFrames(3);
    EXPECT_EQ(active(), "Slots");
    EXPECT_TRUE(activeSelf("ui/main"));
    EXPECT_FALSE(activeSelf("ui/loading"));
    EXPECT_FALSE(activeSelf("ui/fone"));
    EXPECT_TRUE(log.contains("'Nowhere'"));
}

// ---------------------------------------------------------------- saving a slot

TEST_F(SaveSlots, SavingStoresPositionTimeAndUsedTriggersAndRelabelsTheSlot) {
    start();
    // All three coordinates are exact in binary floating point, so the stored values can be
    // compared with EXPECT_EQ.
    saver->transform()->setPosition({3, 0.25f, -7.5f});
    // A trigger counts as used once its object is gone. Destroy is deferred, so the tick has to
    // run before the save can see that t1 is missing.
    Destroy(GameObject::Find("triggers/t1"));
    rt.tick();
    saver->PlayerSaved(1);
    EXPECT_EQ(PlayerPrefs::GetFloat("LoadX1"), 3);
    EXPECT_EQ(PlayerPrefs::GetFloat("LoadY1"), 0.25f);
    EXPECT_EQ(PlayerPrefs::GetFloat("LoadZ1"), -7.5f);
    EXPECT_EQ(PlayerPrefs::GetString("TimeSave1"), "1/5/2027 12:00:00 PM");
    EXPECT_EQ(PlayerPrefs::GetInt("Saved1"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("Sav"), 1);
    // The key is "NmN", then the slot, then the trigger's index: NmN11 is slot 1, trigger 1, the
    // one destroyed above. Slot 1 has four flags in the scene but there are only three triggers,
    // so indexes 0 to 2 are written.
    EXPECT_EQ(PlayerPrefs::GetInt("NmN10"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN11"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN12"), 0);
    EXPECT_FALSE(PlayerPrefs::HasKey("NmN13")) << "no trigger 3: its spare flag is not written";
    EXPECT_FALSE(PlayerPrefs::HasKey("Saved0"));
    EXPECT_EQ(text("ui/slot1"), "Saved: 1/5/2027 12:00:00 PM");
    EXPECT_TRUE(playing(click));
}

TEST_F(SaveSlots, StartingFromASlotRestoresThePlaceAndRemovesItsUsedTriggers) {
    PlayerPrefs::SetInt("Saved1", 1);
    PlayerPrefs::SetFloat("LoadX1", 4);
    PlayerPrefs::SetFloat("LoadY1", 1);
    PlayerPrefs::SetFloat("LoadZ1", -3);
    // In slot 1 triggers 0 and 2 are marked as used. NmN01 belongs to slot 0, trigger 1, and must
    // not remove t1 when slot 1 is loaded.
    PlayerPrefs::SetInt("NmN10", 1);
    PlayerPrefs::SetInt("NmN12", 1);
    PlayerPrefs::SetInt("NmN01", 1);  // another slot's: stays
    PlayerPrefs::SetInt("Load", 1);
    PlayerPrefs::SetInt("NmSav", 1);
    start();
    // The extra tick lets the removal of the used triggers finish before their references are
    // compared with null.
    rt.tick();
    EXPECT_EQ(saver->transform()->position(), Vector3(4, 1, -3));
    EXPECT_EQ(triggers->TriggerObjects[0], nullptr);
    EXPECT_NE(triggers->TriggerObjects[1], nullptr);
    EXPECT_EQ(triggers->TriggerObjects[2], nullptr);
    // The vector compared against is built from each slot's own size, since the slots hold three
    // and four flags.
    for (const NumsSaveds& slot : triggers->_NumsSaveds)
        EXPECT_EQ(slot.SaveTrig, std::vector<int>(slot.SaveTrig.size(), 0)) << "cleared in memory";
    EXPECT_EQ(PlayerPrefs::GetInt("NmN12"), 1) << "the keys keep their values";

    // The triggers the load removed count as used in the next save, into any slot.
    saver->PlayerSaved(0);
    // The flags in memory were cleared, so this save takes its values from which triggers still
    // exist: t0 and t2 are gone and t1 remains, giving 1, 0, 1. NmN01 was preset to 1 and is
    // overwritten with 0.
    EXPECT_EQ(PlayerPrefs::GetInt("NmN00"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN01"), 0);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN02"), 1);
}

TEST_F(SaveSlots, ASecondSaveOfASlotKeepsTheFirstFlagsAndAddsTheNewOnes) {
    start();
    Destroy(GameObject::Find("triggers/t0"));
    rt.tick();
    saver->PlayerSaved(0);
    // t0 is still gone at the second save, so slot 0 ends with flags 0 and 2 set. Slot 1 was not
    // saved and must keep its four zeros.
    Destroy(GameObject::Find("triggers/t2"));
    rt.tick();
    saver->PlayerSaved(0);
    EXPECT_EQ(triggers->_NumsSaveds[0].SaveTrig, (std::vector<int>{1, 0, 1}));
    EXPECT_EQ(PlayerPrefs::GetInt("NmN00"), 1);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN02"), 1);
    EXPECT_EQ(triggers->_NumsSaveds[1].SaveTrig, (std::vector<int>{0, 0, 0, 0}));
}

TEST_F(SaveSlots, StartingFromASlotThatHoldsNoSaveStartsAtTheStartPosition) {
    PlayerPrefs::SetInt("Load", 1);
    PlayerPrefs::SetInt("NmSav", 1);
    // A stored coordinate without the Saved1 key must be ignored: the player goes to ZeroPosition,
    // not to x = 9.
    PlayerPrefs::SetFloat("LoadX1", 9);
    start();
    EXPECT_EQ(saver->transform()->position(), Vector3(0, 0.5f, -2));
    EXPECT_TRUE(log.contains("slot 1 holds no save")) << "warned";
}

TEST_F(SaveSlots, ASlotThatDoesNotExistIsRefusedAndNothingIsWritten) {
    start();
    // The valid slots are 0 and 1, so these are the nearest numbers on either side. The log is
    // cleared in each round so that the count of one error applies to that number alone.
    for (int n : {-1, 2}) {
        log.clear();
        saver->PlayerSaved(n);
        EXPECT_EQ(log.count(LogLevel::Error), 1) << n;
        EXPECT_FALSE(PlayerPrefs::HasKey("Sav")) << n;
        EXPECT_FALSE(PlayerPrefs::HasKey("Saved" + std::to_string(n))) << n;
        EXPECT_FALSE(PlayerPrefs::HasKey("LoadX" + std::to_string(n))) << n;
    }
    // The registry is called directly, so it has to check the number itself, against its own two
    // flag lists.
    triggers->SaveNums(5);
    EXPECT_TRUE(log.contains("there is no slot 5 (the registry has 2)"));
}

TEST_F(SaveSlots, ASlotWithTooFewFlagsIsReportedAndSavesEveryTrigger) {
    std::string text = kSlots;
    // Slot 0 is cut to a single flag; the 23 is the length of the text replaced and must match it.
    // Slot 1's entry is not hit, because its list has four zeros. The scene is built by hand
    // because start() can only change the loader's target.
    text.replace(text.find(R"({"SaveTrig": [0, 0, 0]})"), 23, R"({"SaveTrig": [0]})");
    scene("Slots", text);
    buildList(R"(["Slots"])");
    boot("Slots");
    wire();
    rt.tick();
    EXPECT_TRUE(log.contains(
        "SavedTriggers on 'triggers': slot 0 has 1 flags for 3 triggers; the missing flags count "
        "as 0"));
    // Index 2 lies beyond the single flag that slot 0 was given, so the key NmN02 is written as 1
    // only if the save covers all the triggers and not just the flags present in the scene.
    Destroy(GameObject::Find("triggers/t2"));
    rt.tick();
    saver->PlayerSaved(0);
    EXPECT_EQ(PlayerPrefs::GetInt("NmN02"), 1);
}

}  // namespace
