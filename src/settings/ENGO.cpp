// Registers itself from its header.
#include "settings/ENGO.h"
