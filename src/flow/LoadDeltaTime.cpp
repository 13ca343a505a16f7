// Registers itself from its header.
#include "flow/LoadDeltaTime.h"
