// Registers itself from its header.
#include "camera/BatteryHolder.h"
