// Registers itself from its header.
#include "flow/DayDownPreff.h"
