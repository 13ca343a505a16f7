#include "settings/GlobalSettingsLL.h"

using namespace qualityRow;

// clang-format off
constinit const QualityTable GlobalSettingsLL::kTable{{
//   set Ultra   High    Medium  far    fog    -      q   shad   cap     bloom  optim  glow   noise
    {4,  false,  false,  false,  none,  none,  none,  0,  none,  30,     keep,  off,   off,   keep},
    {3,  false,  false,  false,  none,  none,  none,  3,  none,  60,     keep,  off,   off,   keep},
    {2,  false,  true,   false,  none,  none,  none,  4,  none,  60,     keep,  on,    off,   keep},
    {1,  true,   true,   false,  none,  none,  none,  5,  none,  60,     keep,  on,    on,    keep},
}};
// clang-format on

GlobalSettingsLL::GlobalSettingsLL() : QualityInitializer(kTable) {}
