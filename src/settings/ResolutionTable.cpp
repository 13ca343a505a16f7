/*
 * Copies the member's table into a map once, then looks the display up by a text key.
 */
#include "settings/ResolutionTable.h"

using namespace engine;

namespace {
constexpr int kRefreshRate = 60;  // [Hz] preferred for every table entry
}

ResolutionTable::ResolutionTable(std::span<const DisplayEntry> table) {
    // If a display is listed twice, emplace keeps the first entry.
    for (const DisplayEntry& e : table)
        resolutions.emplace(e.display, std::pair{e.width, e.height});
}

std::string ResolutionTable::displayKey() {
    const Resolution display = Screen::currentResolution();
    // Width comes first, so a display reported as 1440x2960 misses the key "2960x1440".
    return std::to_string(display.width) + "x" + std::to_string(display.height);
}

void ResolutionTable::Awake() {
    auto it = resolutions.find(displayKey());
    if (it == resolutions.end()) return;
    Screen::SetResolution(it->second.first, it->second.second, true, kRefreshRate);
}
