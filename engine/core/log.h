#pragma once
// The engine's log: every message is kept in memory (tests and the state dump read
// them) and echoed to stderr unless echo is switched off.

#include <string>
#include <string_view>
#include <vector>

namespace engine {

// Debug lines are kept (scripts and tests can check them) but never echoed.
enum class LogLevel { Debug, Info, Warning, Error };

struct LogMessage {
    LogLevel level;
    std::string text;
};

class Log {
public:
    static void Debug(std::string_view text);
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Messages so far in this run, oldest first (capped; the oldest are dropped first).
    static const std::vector<LogMessage>& Messages();
    static bool Contains(std::string_view fragment);
    static void Clear();
    static void SetEcho(bool echo);
};

}  // namespace engine
