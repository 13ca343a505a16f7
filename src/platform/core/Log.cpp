/*
 * Passes each log line to the registered sinks first and then, if its level is within the print
 * level, to stderr. The free functions share one state object holding the print settings and the
 * sink list. LogCapture builds on them: while it lives it is a sink that stores entries, and it
 * turns printing off.
 */
#include "platform/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
struct LogState {
    LogLevel printLevel = LogLevel::Warning;
    bool printEnabled = true;
    // Tokens count up and are not reused after a removal, so a stale token cannot remove a newer
    // sink.
    int nextToken = 1;
    std::vector<std::pair<int, Log::Sink>> sinks;
};
// Never destroyed: statics torn down at exit (the preferences store) may still log.
LogState& state() {
    static LogState* s = new LogState;
    return *s;
}
}  // namespace

const char* logLevelName(LogLevel level) {
    switch (level) {
        case LogLevel::Error:
            return "error";
        case LogLevel::Warning:
            return "warning";
        case LogLevel::Info:
            return "info";
        case LogLevel::Debug:
            return "debug";
    }
    return "info";
}

// The match is exact and case-sensitive; on failure out keeps its old value, so a caller can
// preset a default.
bool parseLogLevel(std::string_view text, LogLevel& out) {
    for (LogLevel l : {LogLevel::Error, LogLevel::Warning, LogLevel::Info, LogLevel::Debug}) {
        if (text == logLevelName(l)) {
            out = l;
            return true;
        }
    }
    return false;
}

namespace Log {
void write(LogLevel level, std::string_view text) {
    LogState& s = state();
    LogEntry entry{level, std::string(text)};
    // Copy: a sink may remove itself while being called.
    auto sinks = s.sinks;
    for (auto& [token, sink] : sinks) sink(entry);
    // A lower level is more severe: at the default Warning (1), Error (0) and Warning print while
    // Info (2) does not.
    if (s.printEnabled && level <= s.printLevel) {
        // The explicit length is needed because a string_view need not end in a zero byte.
        std::fprintf(stderr, "[%s] %.*s\n", logLevelName(level), int(text.size()), text.data());
    }
}
void error(std::string_view text) {
    write(LogLevel::Error, text);
}
void warning(std::string_view text) {
    write(LogLevel::Warning, text);
}
void info(std::string_view text) {
    write(LogLevel::Info, text);
}
void debug(std::string_view text) {
    write(LogLevel::Debug, text);
}
void setPrintLevel(LogLevel level) {
    state().printLevel = level;
}
LogLevel printLevel() {
    return state().printLevel;
}
void setPrintEnabled(bool on) {
    state().printEnabled = on;
}
int addSink(Sink sink) {
    int token = state().nextToken++;
    state().sinks.emplace_back(token, std::move(sink));
    return token;
}
void removeSink(int token) {
    auto& v = state().sinks;
    v.erase(std::remove_if(v.begin(), v.end(), [&](auto& p) { return p.first == token; }), v.end());
}
}  // namespace Log

// Remembers the print flag before clearing it, so nested captures destroyed in reverse order
// restore the outermost setting.
LogCapture::LogCapture() : wasPrinting_(state().printEnabled) {
    token_ = Log::addSink([this](const LogEntry& e) { entries_.push_back(e); });
    Log::setPrintEnabled(false);
}
LogCapture::~LogCapture() {
    Log::removeSink(token_);
    Log::setPrintEnabled(wasPrinting_);
}
std::vector<std::string> LogCapture::texts(LogLevel level) const {
    std::vector<std::string> out;
    for (auto& e : entries_)
        if (e.level == level) out.push_back(e.text);
    return out;
}
// An empty text matches as soon as one entry exists.
bool LogCapture::contains(std::string_view text) const {
    return std::any_of(entries_.begin(), entries_.end(),
                       [&](auto& e) { return e.text.find(text) != std::string::npos; });
}
int LogCapture::count(LogLevel level) const {
    return int(
        std::count_if(entries_.begin(), entries_.end(), [&](auto& e) { return e.level == level; }));
}

}  // namespace engine
