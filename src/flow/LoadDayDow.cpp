// Registers itself from its header.
#include "flow/LoadDayDow.h"
