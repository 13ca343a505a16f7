// Registers itself from its header.
#include "flow/Level8Con.h"
