#pragma once
// The resolution family. The table-driven members, when created, before any first frame, look
// the display's resolution up in their table and, for a known display, render at the table's
// lower resolution, full screen, at 60 Hz; a display not in the table is left alone. ResolAND
// (ResolAND.h) decides by a chain of its own at its first frame; ResIOS does nothing.
#include <map>
#include <span>
#include <string>
#include <utility>

#include "platform/core/Engine.h"

// One known display: its key and the resolution to render at.
struct DisplayEntry {
    const char* display;  // "WxH", as displayKey() writes it
    int width, height;    // render resolution [px]
};

class ResolutionTable : public engine::Behaviour {
public:
    // Display key -> render width and height [px], filled by the constructor from the member's
    // table. Not level data: the table is the member.
    std::map<std::string, std::pair<int, int>> resolutions;

    // The display's current resolution as decimal width, "x", decimal height: "2960x1440".
    static std::string displayKey();

    void Awake() override;

    ENGINE_REFLECT(ResolutionTable)

protected:
    explicit ResolutionTable(std::span<const DisplayEntry> table);
    ResolutionTable(const ResolutionTable&) = default;
};

// Known Android displays.
// clang-format off
inline constexpr DisplayEntry kAndroidDisplays[] = {
    {"2960x1440", 1192, 550}, {"2220x1080", 1192, 550}, {"2160x1080", 1200, 600},
    {"2880x1440", 1480, 720}, {"2340x1080", 1192, 550}, {"2246x1080", 1198, 576},
    {"2240x1080", 1244, 600}, {"2280x1080", 1246, 590}, {"2248x1080", 1249, 600},
    {"1440x720", 1200, 600},  {"2560x1440", 1200, 675}, {"1920x1200", 1024, 640},
    {"1920x1080", 1240, 698}, {"1600x1200", 1024, 768}, {"2048x1536", 1024, 768},
};
// Known iOS displays.
inline constexpr DisplayEntry kIosDisplays[] = {
    {"2688x1242", 1472, 680},  {"1792x828", 1300, 600},   {"2436x1125", 1280, 591},
    {"2732x2048", 1400, 1050}, {"2388x1668", 1400, 1050}, {"2224x1668", 1400, 1050},
    {"2048x1542", 1400, 1050}, {"2048x1536", 1400, 1050},
};

class GraphicsInitializatorA : public ResolutionTable { public: GraphicsInitializatorA() : ResolutionTable(kAndroidDisplays) {} ENGINE_REFLECT(GraphicsInitializatorA, BASE(ResolutionTable)) };
class GraphicsInitializator  : public ResolutionTable { public: GraphicsInitializator()  : ResolutionTable(kIosDisplays) {}     ENGINE_REFLECT(GraphicsInitializator, BASE(ResolutionTable)) };
class ResIOS                 : public engine::Behaviour { public: ENGINE_REFLECT(ResIOS) };
// clang-format on
