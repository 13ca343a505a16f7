#include "settings/GlobalSettingsG.h"

namespace {
using namespace qualityRow;
// clang-format off
constexpr QualityTable kTable{{
//   set Ultra   High    Medium  far    fog    -      q   shad   cap     bloom  optim  glow   noise
    {4,  false,  false,  false,  30,    15,    30,    0,  60,    noCap,  off,   keep,  keep,  keep},
    {3,  false,  false,  true,   35,    15,    35,    3,  60,    noCap,  off,   keep,  keep,  keep},
    {2,  false,  true,   true,   50,    30,    50,    4,  60,    noCap,  on,    keep,  keep,  keep},
    {1,  true,   true,   true,   55,    35,    55,    5,  60,    noCap,  on,    keep,  keep,  keep},
}};
// clang-format on
}  // namespace

GlobalSettingsG::GlobalSettingsG() : DetailedQualityInitializer(kTable) {}
