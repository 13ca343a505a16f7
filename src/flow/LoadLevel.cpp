// Registers itself from its header.
#include "flow/LoadLevel.h"
