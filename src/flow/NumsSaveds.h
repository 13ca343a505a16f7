#pragma once
// One save slot's trigger flags, indexed like the registry's trigger objects.
#include <vector>

#include "platform/core/FieldTraits.h"

struct NumsSaveds {
    std::vector<int> SaveTrig;  // 1 = the trigger had been used when the slot was saved, 0 = not
    ENGINE_RECORD(NumsSaveds, FIELDS(SaveTrig))
};
