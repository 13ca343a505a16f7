#pragma once
// Things that happen in the runtime that tools watch (the headless runner's --trace, tests):
// raised by the modules that make them happen.
#include <string>

#include "platform/core/Event.h"

namespace engine::observe {

// A clip starts on a source: the source object's path, the clip's name, the volume [0..1].
inline Event<const std::string&, const std::string&, float>& soundStarted() {
    static Event<const std::string&, const std::string&, float> e;
    return e;
}
// The immediate-mode GUI drew a text it did not draw the frame before, or a UI label's text
// changed.
inline Event<const std::string&>& guiText() {
    static Event<const std::string&> e;
    return e;
}

}  // namespace engine::observe
