// The swaps are written in full in the header; this file registers them.
#include "doors/DoorSwaps.h"
