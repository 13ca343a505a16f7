/*
 * Start and the button operations share one routine that sets four ON/OFF pairs from a level.
 */
#include "settings/SensivitiVibor.h"

#include "platform/prefs/PlayerPrefs.h"
#include "settings/SettingsPrefs.h"

using namespace engine;

void SensivitiVibor::Start() {
    const int level = PlayerPrefs::GetInt(settingsKey::Sen);
    if (level >= 0 && level <= 3) showLevel(level);
}

void SensivitiVibor::showLevel(int level) {
    struct Pair {
        const Ref<GameObject>& on;
        const Ref<GameObject>& off;
    };
    // Indexed by level, so the order must stay: level 2 shows MediumON, DefOFF, LowOFF and
    // HighOFF.
    const Pair byLevel[] = {
        {DefON, DefOFF}, {LowON, LowOFF}, {MediumON, MediumOFF}, {HighON, HighOFF}};
    for (int i = 0; i < 4; ++i) {
        setActive(byLevel[i].on, i == level);
        setActive(byLevel[i].off, i != level);
    }
}
