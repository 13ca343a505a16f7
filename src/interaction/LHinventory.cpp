// Registers LHinventory (its header holds everything).
#include "interaction/LHinventory.h"
