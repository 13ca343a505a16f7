// Registers itself from its header.
#include "flow/PrefLevel7.h"
