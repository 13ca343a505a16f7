/*
 * Hands the base a table pairing display sizes with smaller render sizes, such as 2688x1242 with
 * 1472 by 680.
 */
#include "settings/GraphicsInitializator.h"

namespace {
constexpr DisplayEntry kTable[] = {
    {"2688x1242", 1472, 680},  {"1792x828", 1300, 600},   {"2436x1125", 1280, 591},
    {"2732x2048", 1400, 1050}, {"2388x1668", 1400, 1050}, {"2224x1668", 1400, 1050},
    {"2048x1542", 1400, 1050}, {"2048x1536", 1400, 1050},
};
}  // namespace

GraphicsInitializator::GraphicsInitializator() : ResolutionTable(kTable) {}
