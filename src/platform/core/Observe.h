#pragma once
// Things that happen in the runtime that tools watch (the headless runner's --trace, tests):
// raised by the modules that make them happen.
#include <string>
#include <string_view>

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

// A line of the trace's own kind that a game component writes so that a designer sees why it
// does what it does ("ai PATH ACTION"): the kind (one word) and the text. Nothing listens
// unless --trace is on, so check `traceLine().empty()` before building a costly text.
inline Event<std::string_view, const std::string&>& traceLine() {
    static Event<std::string_view, const std::string&> e;
    return e;
}
inline void trace(std::string_view kind, const std::string& text) {
    if (!traceLine().empty()) traceLine()(kind, text);
}

}  // namespace engine::observe
