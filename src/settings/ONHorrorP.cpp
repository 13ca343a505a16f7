// Registers itself from its header.
#include "settings/ONHorrorP.h"
