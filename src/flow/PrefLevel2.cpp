// Registers itself from its header.
#include "flow/PrefLevel2.h"
