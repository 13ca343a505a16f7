// Registers itself from its header.
#include "flow/PrefLevel4.h"
