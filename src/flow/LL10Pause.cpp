// Registers itself from its header.
#include "flow/LL10Pause.h"
