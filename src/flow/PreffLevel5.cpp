// Registers itself from its header.
#include "flow/PreffLevel5.h"
