// Registers itself from its header.
#include "flow/Ex.h"
