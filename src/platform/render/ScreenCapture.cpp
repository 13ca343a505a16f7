/*
 * Keeps one process-wide capture callback and runs captures through it, so a caller gets either
 * that callback's picture or an empty buffer and zero size.
 */
#include "platform/render/ScreenCapture.h"

namespace engine {

namespace {
ScreenCaptureProvider& provider() {
    static ScreenCaptureProvider p;
    return p;
}
}  // namespace

void setScreenCaptureProvider(ScreenCaptureProvider p) {
    provider() = std::move(p);
}

bool captureScreen(std::vector<std::uint8_t>& rgba, int& width, int& height) {
    if (provider() && provider()(rgba, width, height)) return true;
    rgba.clear();
    width = height = 0;
    return false;
}

}  // namespace engine
