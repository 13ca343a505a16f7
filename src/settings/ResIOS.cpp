// Registers itself from its header.
#include "settings/ResIOS.h"
