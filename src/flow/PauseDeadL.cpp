// Registers itself from its header.
#include "flow/PauseDeadL.h"
