// Registers itself from its header.
#include "flow/Level7Con.h"
