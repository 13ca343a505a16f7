// Registers itself from its header.
#include "flow/PrefLevel3.h"
