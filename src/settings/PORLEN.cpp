// Registers itself from its header.
#include "settings/PORLEN.h"
