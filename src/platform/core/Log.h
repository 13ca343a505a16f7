#pragma once
// The developer log: what the game tells its developers. Never shown to the player.
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Error = 0, Warning = 1, Info = 2, Debug = 3 };

const char* logLevelName(LogLevel level);  // "error", "warning", "info", "debug"
bool parseLogLevel(std::string_view text, LogLevel& out);

struct LogEntry {
    LogLevel level;
    std::string text;
};

namespace Log {
void error(std::string_view text);
void warning(std::string_view text);
void info(std::string_view text);
void debug(std::string_view text);
void write(LogLevel level, std::string_view text);

// How much is printed to stderr (default: warning). Sinks see every line regardless.
void setPrintLevel(LogLevel level);
LogLevel printLevel();
void setPrintEnabled(bool on);

using Sink = std::function<void(const LogEntry&)>;
int addSink(Sink sink);  // returns a token for removeSink
void removeSink(int token);
}  // namespace Log

// Collects every log line while it lives; tests assert on the exact texts.
class LogCapture {
public:
    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<LogEntry>& entries() const { return entries_; }
    std::vector<std::string> texts(LogLevel level) const;
    bool contains(std::string_view text) const;  // any level, substring match
    int count(LogLevel level) const;
    void clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    int token_;
    bool wasPrinting_;
};

}  // namespace engine
