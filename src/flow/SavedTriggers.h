#pragma once
// The registry of a scene's one-shot triggers and their flags per save slot. A used trigger is
// destroyed, so its entry goes empty; a save marks the empty entries of its slot, and loading
// that slot later destroys the same triggers again when the scene starts.
//
// Only the first TriggerObjects.size() flags of a slot mean anything: flags past the last
// trigger are neither read nor written, so they cannot overwrite another slot's flag through
// a shared "NmN" key.
#include <vector>

#include "flow/NumsSaveds.h"
#include "platform/core/Engine.h"

class SavedTriggers : public engine::Behaviour {
public:
    std::vector<engine::Ref<engine::GameObject>> TriggerObjects;  // the scene's one-shot triggers
    std::vector<NumsSaveds> _NumsSaveds;                          // flags, one entry per slot

    // Reads every slot's flags, removes the triggers used in the slot being loaded, then clears
    // the flags in memory (the keys keep their values). A slot with fewer flags than there are
    // triggers is an error; the missing flags count as 0. Slots whose flags share a key are
    // reported, naming the pairs.
    void Start() override;
    // Writes the flags of slot n to "NmN" + n + j. A slot the registry does not have is an error
    // and writes nothing.
    void SaveNums(int n);

    int slotCount() const { return int(_NumsSaveds.size()); }
    int triggerCount() const { return int(TriggerObjects.size()); }
    bool hasSlot(int n) const { return n >= 0 && n < slotCount(); }
    // Sets the flag of every trigger used so far (its entry empty) in slot n; set flags stay.
    void markUsed(int n);

    ENGINE_REFLECT(SavedTriggers, FIELDS(TriggerObjects, _NumsSaveds), OPS(SaveNums))

private:
    void completeFlags();
    void reportSharedKeys() const;
    void readFlags();
    void removeTriggersOfLoadedSlot();
    std::string where() const;
};
