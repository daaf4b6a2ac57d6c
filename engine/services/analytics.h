#pragma once
// The analytics service: the game's custom events, kept on the device only. There is
// no network code here or anywhere it calls; events go to memory (for tests and the
// state dump) and, when the app gives a path, to a local file, one JSON object a line:
//
//   {"t":12.5,"event":"SceneChange","params":{"SceneIndex":3}}
//
// A children's game collects nothing about the child: no device or user ids, no
// clock time. "t" is game time since the start of the run, in tenths of a second.

#include <cstdint>
#include <deque>
#include <fstream>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace engine::services {

using AnalyticsValue = std::variant<std::string, int64_t, double, bool>;

struct AnalyticsParam {
    AnalyticsParam(std::string_view name_, std::string_view v) : name(name_), value(std::string(v)) {}
    AnalyticsParam(std::string_view name_, const char* v) : name(name_), value(std::string(v ? v : "")) {}
    AnalyticsParam(std::string_view name_, int v) : name(name_), value(static_cast<int64_t>(v)) {}
    AnalyticsParam(std::string_view name_, int64_t v) : name(name_), value(v) {}
    AnalyticsParam(std::string_view name_, float v) : name(name_), value(static_cast<double>(v)) {}
    AnalyticsParam(std::string_view name_, double v) : name(name_), value(v) {}
    AnalyticsParam(std::string_view name_, bool v) : name(name_), value(v) {}
    std::string name;
    AnalyticsValue value;
};

struct AnalyticsEvent {
    double time = 0;                       // s of game time since the run started
    std::string name;
    std::vector<AnalyticsParam> params;
    std::string ToJson() const;            // the line written to the file, without the newline
};

class Analytics {
public:
    static constexpr size_t kMaxKept = 1000;  // events kept in memory; the oldest go first

    // Events only in memory.
    Analytics() = default;
    // Also appended to the file at path (created if missing); see IsWritingFile.
    explicit Analytics(const std::string& path);

    // Game time since the run started, in s; stamps the following events.
    void SetRunTime(double seconds);

    // Records one event; an empty name is ignored. Parameters keep their order.
    void CustomEvent(std::string_view name, std::vector<AnalyticsParam> params = {});

    const std::deque<AnalyticsEvent>& Events() const { return events_; }  // oldest first
    bool IsWritingFile() const { return file_.is_open() && file_.good(); }

private:
    std::deque<AnalyticsEvent> events_;
    std::ofstream file_;
    double runTime_ = 0;
};

}  // namespace engine::services
