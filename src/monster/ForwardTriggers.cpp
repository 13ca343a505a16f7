// The members register from the header; this file gives them a home in the build.
#include "monster/ForwardTriggers.h"
