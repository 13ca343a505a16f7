#pragma once
// The desktop-style menu of the scenes with position save slots: new game, load a slot, options
// (sound volume, graphics quality, screen resolution), credits and quit, each a panel switched
// by the buttons the level data binds to these operations.
#include <string>
#include <vector>

#include "flow/LoadScene.h"
#include "platform/audio/Audio.h"
#include "platform/core/Engine.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIText.h"

class Menu : public engine::Behaviour {
public:
    // The four screen resolutions the resolution slider picks from, always full screen.
    struct ScreenSize {
        int width, height;  // [px]
    };
    static constexpr ScreenSize kResolutions[] = {
        {800, 600}, {1280, 720}, {1600, 900}, {1920, 1080}};

    // Highlight frames moved over the pointed button; drawn only while they frame one.
    engine::Ref<engine::UIImage> Obvod, Obvod2;
    engine::Ref<LoadScene> _LoadScene;  // the progress-bar loader that changes the scene
    engine::Ref<engine::GameObject> MenuParentObject;       // the main panel
    engine::Ref<engine::GameObject> FoneLoad;               // the loading background
    engine::Ref<engine::GameObject> LoadParentObject;       // the loading panel
    engine::Ref<engine::GameObject> OptionsParentObject;    // the options panel
    engine::Ref<engine::GameObject> CreditsParentObject;    // the credits panel
    engine::Ref<engine::GameObject> SaveLoadParentObject;   // the save/load panel
    engine::Ref<engine::UISlider> SliderSound;              // global volume 0..1
    engine::Ref<engine::UISlider> SliderGraph;              // quality level - 1
    engine::Ref<engine::UISlider> SliderResolut;            // index into kResolutions
    engine::Ref<engine::UIText> TextTime;                   // the local clock, "h:m"
    engine::Ref<engine::AudioSource> _AudioSource;          // plays the menu sounds
    engine::Ref<engine::AudioClip> UnderLineClip;           // highlight sound
    engine::Ref<engine::AudioClip> ClickClip;               // click sound
    std::vector<engine::Ref<engine::UIText>> ButtonsSaved;  // one label per slot, by slot number

    // Labels the saved slots, sets the sliders from their keys and applies the options; the
    // highlight frames wait hidden for a button to frame.
    void Start() override;
    // Shows the local hour and minute, each without leading zeros ("9:5").
    void Update() override;

    // New game: the next scene starts at its own start position ("Load" 0).
    void OnLoadLevel();
    // Loads slot n: the next scene start restores its position and removes its used triggers.
    // A slot that holds no save is refused without a sound or a change.
    void OnLoadGame(int n);
    void OnOptions();
    // Stores the three sliders and applies them.
    void SaveOptions();
    void OnCredits();
    void OnExitCredits();
    void OnSaveLoad();
    void ExitSaveLoad();
    void OnExit();
    // Moves the highlight frame over `image`, shows it and plays the highlight sound.
    void OnObvodka(engine::UIImage* image);
    void OnObvodka2(engine::UIImage* image);

    // Sets ClickClip on the menu's source and plays it.
    void playClick();
    // Moves the highlight frame Obvod back to anchored position (0, 0) and hides it: no button
    // is pointed there.
    void resetObvod();
    // Hides the options, credits and save/load panels and shows the main one. A panel change
    // hides the highlight frames, as they framed a button of the panel left.
    void showMainPanelOnly();

    // The options as stored under "SliderSound", "SliderGraph" and "SliderResolut": the global
    // volume (full until one is stored), quality level = graphics value + 1 rounded (halves to
    // even), and the resolution of kResolutions for a whole value 0..3 (anything else leaves
    // the screen alone).
    static void applyStoredOptions();
    static int qualityLevelFor(float graphValue);
    // The entry of kResolutions for `value`, or null when it names none.
    static const ScreenSize* resolutionFor(float value);

    ENGINE_REFLECT(Menu,
                   FIELDS(Obvod, Obvod2, _LoadScene, MenuParentObject, FoneLoad, LoadParentObject,
                          OptionsParentObject, CreditsParentObject, SaveLoadParentObject,
                          SliderSound, SliderGraph, SliderResolut, TextTime, _AudioSource,
                          UnderLineClip, ClickClip, ButtonsSaved),
                   OPS(OnLoadLevel, OnLoadGame, OnOptions, SaveOptions, OnCredits, OnExitCredits,
                       OnSaveLoad, ExitSaveLoad, OnExit, OnObvodka, OnObvodka2))

private:
    void hideAllPanels();
    void hideHighlights();
    void switchPanel(const engine::Ref<engine::GameObject>& hide,
                     const engine::Ref<engine::GameObject>& show);
    void highlight(const engine::Ref<engine::UIImage>& frame, engine::UIImage* image);
    void play(const engine::Ref<engine::AudioClip>& clip);
    // Shows the loading panels and starts the loader; true when a loader is set.
    void startLoading();
    // A load that fails leaves the menu usable again instead of on the loading panel.
    engine::Co backToMenuIfLoadFails();
};
