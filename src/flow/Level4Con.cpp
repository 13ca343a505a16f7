// Registers itself from its header.
#include "flow/Level4Con.h"
