// Registers itself from its header.
#include "flow/PrefSinema.h"
