#include "settings/GlobalSettingsToon.h"

namespace {
using namespace qualityRow;
// clang-format off
constexpr QualityTable kTable{{
//   set Ultra   High    Medium  far    fog    -      q   shad   cap     bloom  optim  glow   noise
    {4,  false,  false,  false,  20,    10,    20,    0,  10,    noCap,  off,   keep,  keep,  keep},
    {3,  false,  false,  true,   30,    18,    30,    3,  18,    noCap,  off,   keep,  keep,  keep},
    {2,  false,  true,   true,   35,    20,    35,    4,  20,    noCap,  on,    keep,  keep,  keep},
    {1,  true,   true,   true,   40,    25,    40,    5,  25,    noCap,  on,    keep,  keep,  keep},
}};
// clang-format on
}  // namespace

GlobalSettingsToon::GlobalSettingsToon() : DetailedQualityInitializer(kTable) {}
