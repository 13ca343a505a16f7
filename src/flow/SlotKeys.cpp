/*
 * Builds preference keys from a prefix and decimal numbers; savedSlotLabel(2) reads its text from
 * "TimeSave2".
 */
#include "flow/SlotKeys.h"

#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

std::string slotKey(std::string_view prefix, int n) {
    return std::string(prefix) + std::to_string(n);
}

std::string triggerKey(int n, int j) {
    return "NmN" + std::to_string(n) + std::to_string(j);
}

std::string savedSlotLabel(int n) {
    return "Saved: " + PlayerPrefs::GetString(slotKey("TimeSave", n));
}
