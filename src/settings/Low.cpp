// Registers itself from its header.
#include "settings/Low.h"
