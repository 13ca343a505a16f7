// Registers itself from its header.
#include "settings/High.h"
