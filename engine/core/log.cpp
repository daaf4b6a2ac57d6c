/*
 * Stores messages in one process-wide list and prints those above Debug to stderr. The four level
 * methods go through Write, which applies both the cap and the echo rule.
 */
#include "engine/core/log.h"

#include <cstdio>

namespace engine {
namespace {

constexpr size_t kMaxMessages = 10000;

struct LogState {
    std::vector<LogMessage> messages;
    bool echo = true;
};

LogState& State() {
    // Built on first use, so logging also works from another file's static initialiser.
    static LogState s;
    return s;
}

}  // namespace

void Log::Debug(std::string_view text) { Write(LogLevel::Debug, text); }
void Log::Info(std::string_view text) { Write(LogLevel::Info, text); }
void Log::Warning(std::string_view text) { Write(LogLevel::Warning, text); }
void Log::Error(std::string_view text) { Write(LogLevel::Error, text); }

void Log::Write(LogLevel level, std::string_view text) {
    LogState& s = State();
    // At 10000 messages the oldest 1000 go together, so the costly shift of the vector happens
    // once per 1000 writes and not on each one.
    if (s.messages.size() >= kMaxMessages) s.messages.erase(s.messages.begin(), s.messages.begin() + kMaxMessages / 10);
    s.messages.push_back({level, std::string(text)});
    if (s.echo && level != LogLevel::Debug) {
        const char* tag = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
        // A string_view need not end in a zero byte, so its length is passed as the precision.
        std::fprintf(stderr, "%s%.*s\n", tag, static_cast<int>(text.size()), text.data());
    }
}

const std::vector<LogMessage>& Log::Messages() { return State().messages; }

bool Log::Contains(std::string_view fragment) {
    for (const LogMessage& m : State().messages)
        if (m.text.find(fragment) != std::string::npos) return true;
    return false;
}

void Log::Clear() { State().messages.clear(); }
void Log::SetEcho(bool echo) { State().echo = echo; }

}  // namespace engine
