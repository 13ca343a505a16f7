// Registers itself from its header.
#include "flow/Level11Con.h"
