#pragma once
// One camcorder battery: seconds of recording left.
#include "platform/core/Engine.h"

class Battery {
public:
    static inline float capacity = 200;  // seconds of recording per battery
    float Energy = capacity;             // [s] left; drops by one per second of recording

    // Remaining charge in percent (100 = full).
    float DischargePrecent() const { return Energy * 100 / capacity; }

    ENGINE_RECORD(Battery, FIELDS(capacity, Energy))
};
