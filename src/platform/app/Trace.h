#pragma once
// The headless runner's event trace (--trace): one line per event on its output,
//   F=<frame> T=<game time, 3 decimals> <kind> <text>
// kinds: "scene NAME", "log error|warning|info TEXT", "sound PATH CLIP VOLUME", "gui TEXT",
// and the kinds game components write through observe::trace ("ai PATH ACTION").
// F is Time::frameCount (0 before the first frame), T is Time::time (scaled game time [s]).
// Every call is a no-op while tracing is off, so modules call these unconditionally.
//
// Text escapes: a backslash, tab, newline and carriage return are written \\ \t \n \r, so an
// event is always exactly one line. In sound lines the path and the clip are written in double
// quotes when they are empty or hold a space, a tab or a double quote (inside quotes " is \"),
// the way the input script quotes names; the volume is a number with at most 3 decimals and no
// trailing zeros ("1", "0.5", "0.333").
#include <iosfwd>
#include <string>
#include <string_view>

namespace engine {

class Trace {
public:
    // Starts tracing to `out` (which must outlive the trace), with developer-log lines of
    // level info and above. Starting again moves the trace to the new stream.
    static void start(std::ostream& out);
    static void stop();
    static bool enabled();

    // A scene became the active scene (the first one too).
    static void scene(std::string_view name);
    // An audio clip started on the source at `sourcePath` (object path), volume 0..1.
    static void sound(const std::string& sourcePath, const std::string& clip, float volume);
    // A GUI text drawn this frame. A text drawn on consecutive frames is traced once, on the
    // frame it appears; drawn again after a frame without it, it is traced again. Call it from
    // the paint pass only (the layout pass draws nothing).
    static void gui(const std::string& text);
    // A line of a kind of the game's own (observe::trace); `kind` is one word.
    static void channel(std::string_view kind, std::string_view text);

    // ---- formatting, shared with tests ----
    static std::string line(int frame, double time, std::string_view kind, std::string_view text);
    static std::string escape(std::string_view text);
    static std::string quoteWord(std::string_view word);  // quoted only when it must be
    static std::string formatVolume(float volume);
};

}  // namespace engine
