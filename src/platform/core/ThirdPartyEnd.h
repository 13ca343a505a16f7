// Closes ThirdPartyBegin.h.
#pragma GCC diagnostic pop
