// Registers itself from its header.
#include "flow/Level5Con.h"
