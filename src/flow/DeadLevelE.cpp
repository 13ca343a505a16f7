// Registers itself from its header.
#include "flow/DeadLevelE.h"
