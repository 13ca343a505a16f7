#include "settings/ResolAND.h"

#include <cmath>

#include "settings/ResolutionTable.h"

using namespace engine;

namespace {

struct Choice {
    const char* display;  // "WxH"
    int width, height;    // render resolution [px]
    int refreshRate;      // preferred [Hz]
};

// First match wins; keys are unique, so the order only mirrors the chain.
// clang-format off
constexpr Choice kChain[] = {
    {"3168x1440", 2376, 1080, 120},
    {"3040x1440", 1480, 720, 60}, {"2960x1440", 1480, 720, 60}, {"2880x1440", 1480, 720, 60},
    {"2340x1080", 1480, 720, 60}, {"2220x1080", 1480, 720, 60}, {"2160x1080", 1480, 720, 60},
    {"2246x1080", 1480, 720, 60}, {"2240x1080", 1480, 720, 60}, {"2280x1080", 1480, 720, 60},
    {"2248x1080", 1480, 720, 60},
    {"1440x720", 1200, 600, 60},
    {"2520x1080", 1249, 600, 60}, {"2400x1080", 1249, 600, 60}, {"2312x1080", 1249, 600, 60},
    {"1280x720", 1024, 576, 60}, {"1560x720", 1024, 576, 60},
    {"960x480", 960, 480, 60},
    {"800x480", 700, 420, 60},
    {"2560x1440", 1280, 720, 60},
    {"1280x800", 1280, 800, 60},
    {"1920x1200", 1280, 768, 60},
    {"1920x1080", 1280, 720, 60},
    {"2560x1600", 1280, 768, 60},
    {"1600x1200", 1400, 1050, 60}, {"2048x1536", 1400, 1050, 60},
};
// clang-format on

constexpr double kFallbackScale = 0.8;

// 80 % of a display side [px], to the nearest pixel; nearbyint would take a half to the even
// neighbour, though 4/5 of a whole number never ends in one.
int scaledSide(int side) {
    return int(std::nearbyint(side * kFallbackScale));
}

}  // namespace

void ResolAND::Start() {
    rez = ResolutionTable::displayKey();
    for (const Choice& c : kChain) {
        if (rez != c.display) continue;
        Screen::SetResolution(c.width, c.height, true, c.refreshRate);
        return;
    }
    const Resolution display = Screen::currentResolution();
    Screen::SetResolution(scaledSide(display.width), scaledSide(display.height), true);
}
