// Registers itself from its header.
#include "settings/ShadowON.h"
