// Registers itself from its header.
#include "settings/PORO.h"
