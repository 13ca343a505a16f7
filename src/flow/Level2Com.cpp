// Registers itself from its header.
#include "flow/Level2Com.h"
