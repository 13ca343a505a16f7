// Registers itself from its header.
#include "flow/LoadMainMenuG.h"
