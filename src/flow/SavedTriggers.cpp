/*
 * Carries the used state of triggers between the scene and the preferences. Start completes the
 * flag lists, reads them from the keys, destroys the triggers used in the slot being loaded and
 * zeroes the lists. For a save, markUsed turns empty entries into flags and SaveNums writes the
 * flags as they stand, so marking has to come before writing.
 */
#include "flow/SavedTriggers.h"

#include <map>

#include "flow/SlotKeys.h"
#include "platform/prefs/PlayerPrefs.h"

using namespace engine;

namespace {
// The smallest pairs that share a key are slot 1 trigger 10 and slot 11 trigger 0: with at
// most 11 slots (0..10) or at most 10 triggers (0..9), every key belongs to one pair.
constexpr int kSlotsWithoutSharing = 11;
constexpr int kTriggersWithoutSharing = 10;
constexpr int kSharedKeysListed = 5;  // pairs named in the report; the rest are counted

std::string slotAndTrigger(int n, int j) {
    return "slot " + std::to_string(n) + " trigger " + std::to_string(j);
}
}  // namespace

std::string SavedTriggers::where() const {
    return "SavedTriggers on '" + gameObject()->path() + "'";
}

void SavedTriggers::Start() {
    // Has to run first: readFlags and removeTriggersOfLoadedSlot index each list up to
    // triggerCount() without checking its size.
    completeFlags();
    reportSharedKeys();
    readFlags();
    removeTriggersOfLoadedSlot();
    // Comes last because the removal reads these flags. A 1 left here would survive markUsed and
    // be saved as used in this run.
    for (NumsSaveds& slot : _NumsSaveds) std::fill(slot.SaveTrig.begin(), slot.SaveTrig.end(), 0);
}

void SavedTriggers::completeFlags() {
    for (int n = 0; n < slotCount(); ++n) {
        std::vector<int>& flags = _NumsSaveds[size_t(n)].SaveTrig;
        if (int(flags.size()) >= triggerCount()) continue;
        Log::error(where() + ": slot " + std::to_string(n) + " has " +
                   std::to_string(flags.size()) + " flags for " + std::to_string(triggerCount()) +
                   " triggers; the missing flags count as 0");
        flags.resize(size_t(triggerCount()), 0);
    }
}

void SavedTriggers::reportSharedKeys() const {
    // Keys can clash only when both limits are passed: 12 slots with 10 triggers return here, 12
    // slots with 11 triggers are compared.
    if (slotCount() <= kSlotsWithoutSharing || triggerCount() <= kTriggersWithoutSharing) return;
    std::map<std::string, std::pair<int, int>> first;  // key -> the first slot and trigger using it
    std::string pairs;
    int shared = 0;
    for (int n = 0; n < slotCount(); ++n)
        for (int j = 0; j < triggerCount(); ++j) {
            // try_emplace keeps the first pair of a key, so slot 11 trigger 0 is reported against
            // slot 1 trigger 10, both "NmN110".
            auto [it, added] = first.try_emplace(triggerKey(n, j), n, j);
            if (added) continue;
            if (++shared > kSharedKeysListed) continue;
            pairs += (pairs.empty() ? "" : ", ") +
                     slotAndTrigger(it->second.first, it->second.second) + " and " +
                     slotAndTrigger(n, j) + " share \"" + it->first + "\"";
        }
    if (shared == 0) return;
    Log::warning(where() + ": " + std::to_string(shared) +
                 " trigger flags share a key with another slot's, so saving one overwrites the "
                 "other (" +
                 pairs + (shared > kSharedKeysListed ? ", ..." : "") +
                 "); use at most 11 slots or at most 10 triggers");
}

void SavedTriggers::readFlags() {
    for (int n = 0; n < slotCount(); ++n) {
        std::vector<int>& flags = _NumsSaveds[size_t(n)].SaveTrig;
        for (int j = 0; j < triggerCount(); ++j)
            flags[size_t(j)] = PlayerPrefs::GetInt(triggerKey(n, j));
    }
}

void SavedTriggers::removeTriggersOfLoadedSlot() {
    int n = PlayerPrefs::GetInt("NmSav");
    // The slot number counts only while "Load" is 1, and hasSlot keeps a number outside the
    // registry from being used as an index.
    if (PlayerPrefs::GetInt("Load") != 1 || !hasSlot(n)) return;
    const std::vector<int>& flags = _NumsSaveds[size_t(n)].SaveTrig;
    for (int j = 0; j < triggerCount(); ++j)
        if (GameObject* used = TriggerObjects[size_t(j)].get(); used && flags[size_t(j)] == 1)
            Destroy(used);
}

void SavedTriggers::markUsed(int n) {
    if (!hasSlot(n)) return;
    std::vector<int>& flags = _NumsSaveds[size_t(n)].SaveTrig;
    // Lets the call work on a slot whose list completeFlags has not filled up yet.
    if (int(flags.size()) < triggerCount()) flags.resize(size_t(triggerCount()), 0);
    // An entry left empty in the level data also counts as used.
    for (int j = 0; j < triggerCount(); ++j)
        if (!TriggerObjects[size_t(j)]) flags[size_t(j)] = 1;
}

void SavedTriggers::SaveNums(int n) {
    if (!hasSlot(n)) {
        Log::error(where() + ": there is no slot " + std::to_string(n) + " (the registry has " +
                   std::to_string(slotCount()) + "); its trigger flags are not saved");
        return;
    }
    const std::vector<int>& flags = _NumsSaveds[size_t(n)].SaveTrig;
    // The smaller count bounds the loop: 3 flags for 5 triggers write j 0 to 2.
    int count = std::min(triggerCount(), int(flags.size()));
    for (int j = 0; j < count; ++j) PlayerPrefs::SetInt(triggerKey(n, j), flags[size_t(j)]);
}
