/*
 * Keeps one position per slot in the preferences, as three floats. Start reads the slot named by
 * "NmSav" when "Load" is 1, two keys the menu writes before it loads the scene, and PlayerSaved
 * writes slot n.
 */
#include "flow/LoadSave.h"

#include "flow/SlotKeys.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

namespace {

Vector3 storedPosition(int n) {
    return {PlayerPrefs::GetFloat(slotKey("LoadX", n)), PlayerPrefs::GetFloat(slotKey("LoadY", n)),
            PlayerPrefs::GetFloat(slotKey("LoadZ", n))};
}

void storePosition(int n, Vector3 p) {
    PlayerPrefs::SetFloat(slotKey("LoadX", n), p.x);
    PlayerPrefs::SetFloat(slotKey("LoadY", n), p.y);
    PlayerPrefs::SetFloat(slotKey("LoadZ", n), p.z);
}

Menu* menuOnMainCamera() {
    GameObject* camera = GameObject::FindWithTag("MainCamera");
    return camera ? camera->GetComponent<Menu>() : nullptr;
}

}  // namespace

std::string LoadSave::where() const {
    return "LoadSave on '" + gameObject()->path() + "'";
}

// The fallback to this object serves Start alone, since refuseSlot turns down a save with no
// Player.
Transform* LoadSave::placed() const {
    return Player ? Player.get() : transform();
}

void LoadSave::Start() {
    _Menu = menuOnMainCamera();
    int n = PlayerPrefs::GetInt("NmSav");
    bool loading = PlayerPrefs::GetInt("Load") == 1;
    if (loading && PlayerPrefs::GetInt(slotKey("Saved", n)) == 0) {
        Log::warning(where() + ": slot " + std::to_string(n) +
                     " holds no save; starting at the start position");
        // Sends the choice below to ZeroPosition instead of coordinates that no save wrote.
        loading = false;
    }
    placed()->setPosition(loading ? storedPosition(n) : ZeroPosition);
}

// The first matching reason is the one logged. An unset registry skips its slot check, so a
// position can be saved without one.
bool LoadSave::refuseSlot(int n) const {
    std::string why;
    if (n < 0)
        why = "there is no slot " + std::to_string(n);
    else if (_SavedTriggers && !_SavedTriggers->hasSlot(n))
        why = "the trigger registry has no slot " + std::to_string(n) + " (it has " +
              std::to_string(_SavedTriggers->slotCount()) + ")";
    else if (!Player)
        why = "Player is not set";
    if (why.empty()) return false;
    Log::error(where() + ": " + why + "; nothing is saved");
    return true;
}

void LoadSave::PlayerSaved(int n) {
    if (refuseSlot(n)) return;
    if (Menu* menu = need(_Menu)) menu->playClick();
    storePosition(n, Player->position());
    const std::string time = DateTime::Now().toString();
    PlayerPrefs::SetString(slotKey("TimeSave", n), time);
    // Menu refuses to load a slot until this is 1; "Sav" below reveals LoadButt's entry.
    PlayerPrefs::SetInt(slotKey("Saved", n), 1);
    PlayerPrefs::SetInt("Sav", 1);
    if (SavedTriggers* registry = need(_SavedTriggers)) {
        registry->markUsed(n);
        registry->SaveNums(n);
    }
    // A slot beyond the labels is still saved: with 3 labels, slot 3 only misses its relabelling.
    if (n < int(ButtonsSaved.size())) {
        if (UIText* label = need(ButtonsSaved[size_t(n)])) label->setText(savedSlotLabel(n));
    }
}
