// Registers itself from its header.
#include "settings/ShadowOFF.h"
