// Registers itself from its header.
#include "flow/Level6Con.h"
