/*
 * Turns a level into a pair of sensitivities and sets them on the player's look control; start and
 * the level operations share apply().
 */
#include "settings/MouseLookPref.h"

#include "platform/fps/TouchLook.h"
#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

namespace {
// By level 0..3: x horizontal, y vertical.
constexpr Vector2 kSensitivities[] = {{0.43f, 0.33f}, {0.25f, 0.2f}, {0.53f, 0.4f}, {0.63f, 0.43f}};
}  // namespace

const Vector2* MouseLookPref::sensitivityFor(int level) {
    // Rejects bad levels before indexing: with four rows, 3 is the last valid level and 4 gives
    // null.
    if (level < 0 || level >= int(std::size(kSensitivities))) return nullptr;
    return &kSensitivities[level];
}

void MouseLookPref::Start() {
    apply(PlayerPrefs::GetInt(settingsKey::Sen));
}

void MouseLookPref::choose(int level) {
    apply(level);
    // Stored even when apply() could set nothing, so the choice can still take effect at the next
    // start.
    PlayerPrefs::SetInt(settingsKey::Sen, level);
}

void MouseLookPref::apply(int level) {
    const Vector2* sensitivity = sensitivityFor(level);
    GameObject* player = need(Player);
    if (!sensitivity || !player) return;
    TouchLook* look = player->GetComponentInChildren<TouchLook>(true);
    if (!look) {
        Log::warning(gameObject()->path() + ": MouseLookPref: the player '" + player->path() +
                     "' has no TouchLook; the look sensitivity stays as it is");
        return;
    }
    look->SetSensitivity(*sensitivity);
}
