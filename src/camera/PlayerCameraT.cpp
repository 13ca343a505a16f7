// Registers itself from its header.
#include "camera/PlayerCameraT.h"
