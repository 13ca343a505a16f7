// Registers itself from its header.
#include "flow/PreffNast.h"
