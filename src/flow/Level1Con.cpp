// Registers itself from its header.
#include "flow/Level1Con.h"
