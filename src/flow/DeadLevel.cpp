// Registers itself from its header.
#include "flow/DeadLevel.h"
