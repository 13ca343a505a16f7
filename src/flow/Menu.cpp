/*
 * Drives the menu from its button operations: panels are swapped, options go through the
 * preferences, and loading is handed to LoadScene. New game and slot load differ in the keys they
 * leave for the next scene's LoadSave, then share startLoading, which starts the loader and a
 * watcher that restores the main panel after a failure. Options are stored first and applied from
 * the store, so Start and SaveOptions take the same path.
 */
#include "flow/Menu.h"

#include <algorithm>
#include <cmath>

#include "flow/SlotKeys.h"
#include "platform/core/Application.h"
#include "platform/prefs/PlayerPrefs.h"
#include "platform/render/RenderSettings.h"
#include "platform/ui/RectTransform.h"

using namespace engine;

namespace {

RectTransform* rectOf(const Component* c) {
    return c ? c->GetComponent<RectTransform>() : nullptr;
}

void setAnchored(const Ref<UIImage>& frame, Vector2 at) {
    if (RectTransform* rect = rectOf(need(frame))) rect->anchoredPosition = at;
}

// A frame over no button would be drawn as a bare block over the menu.
void showFrame(const Ref<UIImage>& frame, bool on) {
    if (UIImage* image = frame.get()) image->setEnabled(on);
}

// A missing slider leaves its key as it was.
void storeSlider(const Ref<UISlider>& slider, const char* key) {
    if (UISlider* s = need(slider)) PlayerPrefs::SetFloat(key, s->value());
}

void loadSlider(const Ref<UISlider>& slider, float value) {
    if (UISlider* s = need(slider)) s->setValue(value);
}

// Full volume until the player chooses one: a fresh install is not silent.
constexpr float kVolumeBeforeChoice = 1;

// Shared by the slider and the applied volume, so the two agree before a choice is stored.
float storedVolume() {
    return PlayerPrefs::GetFloat("SliderSound", kVolumeBeforeChoice);
}

}  // namespace

void Menu::Start() {
    for (int n = 0; n < int(ButtonsSaved.size()); ++n) {
        // An empty slot keeps the label text it has from the level data.
        if (PlayerPrefs::GetInt(slotKey("Saved", n)) == 0) continue;
        if (UIText* label = need(ButtonsSaved[size_t(n)])) label->setText(savedSlotLabel(n));
    }
    loadSlider(SliderSound, storedVolume());
    loadSlider(SliderGraph, PlayerPrefs::GetFloat("SliderGraph"));
    loadSlider(SliderResolut, PlayerPrefs::GetFloat("SliderResolut"));
    applyStoredOptions();
    hideHighlights();
}

void Menu::Update() {
    UIText* clock = TextTime.get();
    // A menu may do without a clock label.
    if (!clock) return;
    DateTime now = DateTime::Now();
    clock->setText(std::to_string(now.hour) + ":" + std::to_string(now.minute));
}

// ---------------------------------------------------------------- loading

void Menu::OnLoadLevel() {
    // Checked before any panel is hidden: without a loader the menu stays usable, and startLoading
    // can use the pointer unchecked.
    if (!need(_LoadScene)) return;
    playClick();
    hideAllPanels();
    playClick();
    PlayerPrefs::SetInt("Load", 0);
    startLoading();
}

void Menu::OnLoadGame(int n) {
    // The flag that LoadSave::PlayerSaved sets to 1 for a filled slot.
    if (PlayerPrefs::GetInt(slotKey("Saved", n)) == 0) return;
    if (!need(_LoadScene)) return;
    hideAllPanels();
    // Both keys must be written before the load starts, because LoadSave::Start reads them in the
    // next scene.
    PlayerPrefs::SetInt("Load", 1);
    PlayerPrefs::SetInt("NmSav", n);
    playClick();
    startLoading();
}

void Menu::startLoading() {
    LoadScene* loader = _LoadScene.get();
    show(LoadParentObject);
    show(FoneLoad);
    // Set before the coroutines start: the watcher waits only while this is true, so setting it
    // later could end its wait at once.
    loader->isLoading = true;
    loader->StartCoroutine(loader->Start_());
    StartCoroutine(backToMenuIfLoadFails());
}

Co Menu::backToMenuIfLoadFails() {
    Ref<LoadScene> loader = _LoadScene;
    // The wait also ends if the loader itself goes away; the check below then leaves the panels
    // alone.
    co_await waitWhile([loader] { return loader && loader->isLoading; });
    // On success this scene is gone before the loader stops loading; only a failure gets here.
    if (!loader || !loader->async || !loader->async->failed()) co_return;
    hide(LoadParentObject);
    hide(FoneLoad);
    show(MenuParentObject);
}

// ---------------------------------------------------------------- panels

void Menu::hideAllPanels() {
    hideHighlights();
    hide(MenuParentObject);
    hide(SaveLoadParentObject);
    hide(CreditsParentObject);
    hide(OptionsParentObject);
}

void Menu::showMainPanelOnly() {
    hideHighlights();
    hide(OptionsParentObject);
    hide(CreditsParentObject);
    hide(SaveLoadParentObject);
    show(MenuParentObject);
}

void Menu::switchPanel(const Ref<GameObject>& from, const Ref<GameObject>& to) {
    playClick();
    hideHighlights();
    hide(from);
    show(to);
}

void Menu::OnOptions() {
    switchPanel(MenuParentObject, OptionsParentObject);
}
void Menu::OnCredits() {
    switchPanel(MenuParentObject, CreditsParentObject);
}
void Menu::OnSaveLoad() {
    switchPanel(MenuParentObject, SaveLoadParentObject);
}
void Menu::ExitSaveLoad() {
    switchPanel(SaveLoadParentObject, MenuParentObject);
}
void Menu::OnExitCredits() {
    // switchPanel hides the frame as well, but only this call returns it to (0, 0).
    resetObvod();
    switchPanel(CreditsParentObject, MenuParentObject);
}

void Menu::OnExit() {
    playClick();
    Application::Quit();
}

// ---------------------------------------------------------------- options

void Menu::SaveOptions() {
    resetObvod();
    // Stored before applyStoredOptions runs, as that reads the keys and not the sliders.
    storeSlider(SliderSound, "SliderSound");
    storeSlider(SliderGraph, "SliderGraph");
    storeSlider(SliderResolut, "SliderResolut");
    applyStoredOptions();
    switchPanel(OptionsParentObject, MenuParentObject);
}

void Menu::applyStoredOptions() {
    // Limited on use only: a stored 1.5 plays at 1 while the key keeps 1.5.
    AudioListener::volume = std::clamp(storedVolume(), 0.0f, 1.0f);
    float graph = PlayerPrefs::GetFloat("SliderGraph");
    // A NaN would pass through the clamp in qualityLevelFor and make its conversion to int
    // undefined.
    if (std::isfinite(graph))
        QualitySettings::SetQualityLevel(qualityLevelFor(graph));
    else
        Log::warning("Menu: \"SliderGraph\" holds no number; the quality level is left as it is");
    if (const ScreenSize* size = resolutionFor(PlayerPrefs::GetFloat("SliderResolut")))
        Screen::SetResolution(size->width, size->height, true);
}

// A slider at 0 gives level 1; 1.5 becomes 2.5 and rounds to 2, while 2.5 becomes 3.5 and rounds
// to 4.
int Menu::qualityLevelFor(float graphValue) {
    // nearbyint rounds in the default mode, to nearest with halves to even (2.5 -> 2).
    // Far-out values are clamped first so that the conversion stays defined; the quality
    // settings then warn and take the nearest level.
    double level = std::nearbyint(double(graphValue) + 1);
    return int(std::clamp(level, -1000.0, 1000.0));
}

// The match is exact: 2 gives 1600 x 900, while 1.5, -1, 4 and NaN equal no index and give null.
const Menu::ScreenSize* Menu::resolutionFor(float value) {
    for (int i = 0; i < int(std::size(kResolutions)); ++i)
        if (value == float(i)) return &kResolutions[i];
    return nullptr;
}

// ---------------------------------------------------------------- sounds and highlight

void Menu::play(const Ref<AudioClip>& clip) {
    AudioSource* source = need(_AudioSource);
    AudioClip* c = need(clip);
    if (!source || !c) return;
    // Both menu sounds share this one source, so its clip is set anew before each play.
    source->clip = c;
    source->Play();
}

void Menu::playClick() {
    play(ClickClip);
}

void Menu::resetObvod() {
    setAnchored(Obvod, {0, 0});
    showFrame(Obvod, false);
}

// Unlike resetObvod, this leaves the frames where they are; highlight places a frame again before
// showing it.
void Menu::hideHighlights() {
    showFrame(Obvod, false);
    showFrame(Obvod2, false);
}

// A null image ends in the same warning as one without a RectTransform, since rectOf gives null
// for both. The frame then keeps its place and no sound plays.
void Menu::highlight(const Ref<UIImage>& frame, UIImage* image) {
    RectTransform* target = rectOf(image);
    if (!target) {
        Log::warning("Menu on '" + gameObject()->name() +
                     "': the highlight needs a UI image with a RectTransform");
        return;
    }
    // Anchored positions are relative to the parent and anchors, so the frame covers the button
    // only if both are laid out alike.
    setAnchored(frame, target->anchoredPosition);
    showFrame(frame, true);
    play(UnderLineClip);
}

void Menu::OnObvodka(UIImage* image) {
    highlight(Obvod, image);
}
void Menu::OnObvodka2(UIImage* image) {
    highlight(Obvod2, image);
}
