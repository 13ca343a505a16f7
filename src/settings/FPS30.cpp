// Registers itself from its header.
#include "settings/FPS30.h"
