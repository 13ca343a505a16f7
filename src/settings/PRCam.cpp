// Registers itself from its header.
#include "settings/PRCam.h"
