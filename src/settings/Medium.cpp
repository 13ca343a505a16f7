// Registers itself from its header.
#include "settings/Medium.h"
