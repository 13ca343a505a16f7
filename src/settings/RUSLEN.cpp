// Registers itself from its header.
#include "settings/RUSLEN.h"
