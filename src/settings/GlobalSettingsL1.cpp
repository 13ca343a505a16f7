#include "settings/GlobalSettingsL1.h"

namespace {
using namespace qualityRow;
// clang-format off
constexpr QualityTable kTable{{
//   set Ultra   High    Medium  far    fog    -      q   shad   cap     bloom  optim  glow   noise
    {4,  false,  false,  false,  none,  none,  none,  0,  none,  30,     keep,  off,   keep,  keep},
    {3,  false,  false,  false,  none,  none,  none,  3,  none,  50,     keep,  off,   keep,  keep},
    {2,  false,  true,   false,  none,  none,  none,  4,  none,  60,     keep,  off,   keep,  keep},
    {1,  true,   true,   false,  none,  none,  none,  5,  none,  60,     keep,  off,   keep,  keep},
}};
// clang-format on
}  // namespace

GlobalSettingsL1::GlobalSettingsL1() : QualityInitializer(kTable) {}
