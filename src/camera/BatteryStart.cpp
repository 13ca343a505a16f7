/*
 * Renews the battery through the base Start before handing it over.
 */
#include "camera/BatteryStart.h"

void BatteryStart::Start() {
    BatteryPack::Start();
    GiveToCamcorder();
}
