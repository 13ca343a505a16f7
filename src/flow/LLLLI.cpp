// Registers itself from its header.
#include "flow/LLLLI.h"
