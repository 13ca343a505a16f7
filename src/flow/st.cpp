// Registers itself from its header.
#include "flow/st.h"
