// Registers itself from its header.
#include "settings/ENGLEN.h"
