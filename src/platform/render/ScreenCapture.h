#pragma once
// The picture on the screen, for the photo feature and screenshots. The windowed front end
// installs the provider that reads its window; headless there is none.
#include <cstdint>
#include <functional>
#include <vector>

namespace engine {

// Fills rgba (top row first) and the size; false when no picture can be had.
using ScreenCaptureProvider =
    std::function<bool(std::vector<std::uint8_t>& rgba, int& width, int& height)>;

// Replaces the provider; an empty one removes it.
void setScreenCaptureProvider(ScreenCaptureProvider provider);

// The last frame shown. False (and rgba emptied) when no provider is installed or it fails.
bool captureScreen(std::vector<std::uint8_t>& rgba, int& width, int& height);

}  // namespace engine
