// Registers itself from its header.
#include "flow/Level10Con.h"
