// Registers itself from its header.
#include "flow/ContinueNot.h"
