// Registers itself from its header.
#include "settings/OFFHorrorP.h"
