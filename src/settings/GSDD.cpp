/*
 * Passes the table shared with GlobalSettingsLL to the base, so row edits there affect both.
 */
#include "settings/GSDD.h"

#include "settings/GlobalSettingsLL.h"

GSDD::GSDD() : QualityInitializer(GlobalSettingsLL::kTable) {}
