// Registers itself from its header.
#include "flow/Level9Con.h"
