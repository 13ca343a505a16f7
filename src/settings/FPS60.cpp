// Registers itself from its header.
#include "settings/FPS60.h"
