// Registers itself from its header.
#include "flow/PrefLevel6.h"
