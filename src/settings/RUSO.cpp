// Registers itself from its header.
#include "settings/RUSO.h"
