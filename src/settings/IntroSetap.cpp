#include "settings/IntroSetap.h"

namespace {
using namespace qualityRow;
// clang-format off
constexpr QualityTable kTable{{
//   set Ultra   High    Medium  far    fog    -      q   shad   cap     bloom  optim  glow   noise
    {4,  false,  false,  false,  50,    none,  none,  0,  60,    noCap,  off,   keep,  keep,  off},
    {3,  false,  false,  true,   60,    none,  none,  3,  60,    noCap,  off,   keep,  keep,  on},
    {2,  false,  true,   true,   100,   none,  none,  4,  60,    noCap,  on,    keep,  keep,  on},
    {1,  true,   true,   true,   100,   none,  none,  5,  60,    noCap,  on,    keep,  keep,  on},
}};
// clang-format on
}  // namespace

IntroSetap::IntroSetap() : DetailedQualityInitializer(kTable) {}
