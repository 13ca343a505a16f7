// Registers itself from its header.
#include "settings/Ultra.h"
