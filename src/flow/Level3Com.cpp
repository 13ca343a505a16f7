// Registers itself from its header.
#include "flow/Level3Com.h"
