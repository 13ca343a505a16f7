// Registers itself from its header.
#include "flow/ToucjDead.h"
