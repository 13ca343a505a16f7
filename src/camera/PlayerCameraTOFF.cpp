// Registers itself from its header.
#include "camera/PlayerCameraTOFF.h"
