// Registers itself from its header.
#include "flow/ClearDataL1.h"
