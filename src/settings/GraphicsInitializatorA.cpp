/*
 * Hands the base class a fixed table that pairs display sizes, written as text, with smaller
 * render sizes.
 */
#include "settings/GraphicsInitializatorA.h"

namespace {
// A row need not keep the aspect ratio: 2560x1440 to 1200x675 stays 16:9, but 2960x1440 (about
// 2.06) becomes 1192x550 (about 2.17).
constexpr DisplayEntry kTable[] = {
    {"2960x1440", 1192, 550}, {"2220x1080", 1192, 550}, {"2160x1080", 1200, 600},
    {"2880x1440", 1480, 720}, {"2340x1080", 1192, 550}, {"2246x1080", 1198, 576},
    {"2240x1080", 1244, 600}, {"2280x1080", 1246, 590}, {"2248x1080", 1249, 600},
    {"1440x720", 1200, 600},  {"2560x1440", 1200, 675}, {"1920x1200", 1024, 640},
    {"1920x1080", 1240, 698}, {"1600x1200", 1024, 768}, {"2048x1536", 1024, 768},
};
}  // namespace

GraphicsInitializatorA::GraphicsInitializatorA() : ResolutionTable(kTable) {}
