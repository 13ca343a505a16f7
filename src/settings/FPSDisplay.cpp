#include "settings/FPSDisplay.h"

#include <cmath>
#include <cstdio>
#include <string>

#include "platform/ui/GUI.h"

using namespace engine;

namespace {
constexpr float kSmoothing = 0.1f;  // share of the newest frame time per frame
// Deliberately above 1: the colour saturates to opaque white.
constexpr Color kTextColor{10, 10, 10.5f, 10};

// The read-out for a smoothed frame time [s]: milliseconds to 0.1 and whole frames per second,
// both rounded half away from zero.
std::string readout(float frameTime) {
    const double ms = std::round(double(frameTime) * 1000 * 10) / 10;
    const double fps = frameTime > 0 ? std::round(1.0 / double(frameTime)) : INFINITY;
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%.1f ms (%.0f fps)", ms, fps);
    return buffer;
}

}  // namespace

void FPSDisplay::Update() {
    deltaTime += (Time::unscaledDeltaTime - deltaTime) * kSmoothing;
}

void FPSDisplay::OnGUI() {
    const int w = Screen::width();
    const int h = Screen::height();
    GUIStyle style;
    style.alignment = TextAnchor::UpperLeft;
    style.fontSize = h * 5 / 100;
    style.normal.textColor = kTextColor;
    GUI::Label(Rect(0, 0, float(w), float(h * 2 / 100)), readout(deltaTime), style);
}
