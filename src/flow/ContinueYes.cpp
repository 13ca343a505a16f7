// Registers itself from its header.
#include "flow/ContinueYes.h"
