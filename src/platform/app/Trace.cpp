/*
 * Turns events into single lines of text on one stream. The event calls and the log sink escape
 * their text and hand it to emit, which stamps it with the current frame and time. They share one
 * static state, where a null stream means that tracing is off; start fills it and stop empties it.
 */
#include "platform/app/Trace.h"

#include <cmath>
#include <cstdio>
#include <ostream>
#include <set>

#include "platform/core/Log.h"
#include "platform/core/Text.h"
#include "platform/core/Time.h"

namespace engine {

namespace {

struct TraceState {
    std::ostream* out = nullptr;
    int logSink = 0;
    // Texts drawn on the frame `guiFrame` and on the frame before it.
    int guiFrame = -1;
    std::set<std::string, std::less<>> guiNow, guiBefore;
};

TraceState& state() {
    static TraceState s;
    return s;
}

void emit(std::string_view kind, std::string_view text) {
    TraceState& s = state();
    if (!s.out) return;
    *s.out << Trace::line(Time::frameCount, Time::time, kind, text) << '\n';
}

void traceLog(const LogEntry& e) {
    if (e.level > LogLevel::Info) return;  // debug lines are too many to be events
    emit("log", std::string(logLevelName(e.level)) + " " + Trace::escape(e.text));
}

bool mustQuote(std::string_view word) {
    return word.empty() || word.find_first_of(" \t\"") != std::string_view::npos;
}

// Moves the per-frame GUI sets forward to the current frame.
void advanceGuiFrame(TraceState& s) {
    // For a text drawn alone on frames 7, 8 and 10: on 8 the set of 7 becomes guiBefore, so
    // nothing is traced; on 10, 8 + 1 is not 10, so guiBefore is emptied and the text is traced
    // again.
    if (s.guiFrame == Time::frameCount) return;
    if (s.guiFrame + 1 == Time::frameCount)
        s.guiBefore.swap(s.guiNow);
    else
        s.guiBefore.clear();  // a frame without GUI lies between: nothing carries over
    // After the swap guiNow holds the texts of an older frame, so it has to be emptied in both
    // cases.
    s.guiNow.clear();
    s.guiFrame = Time::frameCount;
}

}  // namespace

void Trace::start(std::ostream& out) {
    // Without this a second start would leave the old sink registered, and each log entry would be
    // written twice.
    stop();
    TraceState& s = state();
    s.out = &out;
    s.logSink = Log::addSink(&traceLog);
}

void Trace::stop() {
    TraceState& s = state();
    if (s.out) s.out->flush();
    if (s.logSink) Log::removeSink(s.logSink);
    s = TraceState{};
}

bool Trace::enabled() {
    return state().out != nullptr;
}

void Trace::scene(std::string_view name) {
    if (enabled()) emit("scene", escape(name));
}

void Trace::sound(const std::string& sourcePath, const std::string& clip, float volume) {
    if (!enabled()) return;
    emit("sound", quoteWord(sourcePath) + " " + quoteWord(clip) + " " + formatVolume(volume));
}

void Trace::gui(const std::string& text) {
    TraceState& s = state();
    if (!s.out) return;
    advanceGuiFrame(s);
    // The text is recorded even when it is not traced, because the next frame compares against
    // this set.
    if (!s.guiNow.insert(text).second) return;  // drawn twice this frame
    if (!s.guiBefore.count(text)) emit("gui", escape(text));
}

void Trace::channel(std::string_view kind, std::string_view text) {
    if (enabled()) emit(kind, escape(text));
}

std::string Trace::line(int frame, double time, std::string_view kind, std::string_view text) {
    char head[64];
    std::snprintf(head, sizeof head, "F=%d T=%.3f ", frame, time);
    std::string out = head;
    out += kind;
    out += ' ';
    out += text;
    return out;
}

std::string Trace::escape(std::string_view text) {
    return escapeLine(text);
}

std::string Trace::quoteWord(std::string_view word) {
    if (!mustQuote(word)) return escape(word);
    std::string out = "\"";
    // Quotes are escaped after the rest, so the backslash put before one is not doubled: a "b"
    // becomes "a \"b\"".
    for (char c : escape(word)) {
        if (c == '"') out += '\\';
        out += c;
    }
    return out + "\"";
}

std::string Trace::formatVolume(float volume) {
    if (!std::isfinite(volume)) return std::isnan(volume) ? "nan" : volume > 0 ? "inf" : "-inf";
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.3f", double(volume));
    // 0.500 becomes 0.5, and 1.000 becomes 1. and then 1. The loop stops at the point at the
    // latest, so 10.000 keeps its zero and gives 10.
    std::string s = buf;
    while (s.back() == '0') s.pop_back();
    if (s.back() == '.') s.pop_back();
    // A tiny negative volume such as -0.0001 prints as -0.000 and is cut down to -0.
    if (s == "-0") s = "0";
    return s;
}

}  // namespace engine
