// Registers itself from its header.
#include "flow/ExitLevel.h"
