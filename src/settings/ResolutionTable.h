#pragma once
// The table-driven resolution family: when created, before any first frame, it looks the
// display's resolution up in its table and, for a known display, renders at the table's lower
// resolution, full screen, at 60 Hz. A display not in the table is left alone.
//
// | member                    | devices | entries |
// |---------------------------|---------|---------|
// | `GraphicsInitializatorA`  | Android | 15      |
// | `GraphicsInitializator`   | iOS     | 8       |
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
