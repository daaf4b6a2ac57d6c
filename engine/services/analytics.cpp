/*
 * Records custom events stamped with the run time, in a bounded queue and, while a file is open,
 * as appended JSON lines. SetRunTime has to be called before CustomEvent for the stamp to be
 * current.
 */
#include "engine/services/analytics.h"

#include <cmath>
#include <type_traits>

#include "engine/core/json_writer.h"
#include "engine/core/log.h"

namespace engine::services {

std::string AnalyticsEvent::ToJson() const {
    JsonWriter w;
    w.BeginObject();
    w.Key("t");
    w.Number(time);
    w.Key("event");
    w.String(name);
    w.Key("params");
    w.BeginObject();
    for (const AnalyticsParam& p : params) {
        w.Key(p.name);
        std::visit(
            [&](const auto& v) {
                using T = std::decay_t<decltype(v)>;
                // One branch is compiled for each type of the variant; the last is left for bool.
                if constexpr (std::is_same_v<T, std::string>) w.String(v);
                else if constexpr (std::is_same_v<T, int64_t>) w.Int(v);
                else if constexpr (std::is_same_v<T, double>) w.Number(v);
                else w.Bool(v);
            },
            p.value);
    }
    w.EndObject();
    w.EndObject();
    return w.Take();
}

Analytics::Analytics(const std::string& path) {
    if (path.empty()) return;
    file_.open(path, std::ios::out | std::ios::app);
    if (!file_.is_open()) Log::Warning("Analytics: cannot open " + path + " for writing; events stay in memory only");
}

void Analytics::SetRunTime(double seconds) {
    // NaN, infinite or negative times are dropped and the previous time is kept.
    if (std::isfinite(seconds) && seconds >= 0) runTime_ = seconds;
}

void Analytics::CustomEvent(std::string_view name, std::vector<AnalyticsParam> params) {
    if (name.empty()) return;
    AnalyticsEvent e;
    // A run time of 12.46 becomes 124.6, rounds to 125 and is stored as 12.5.
    e.time = std::round(runTime_ * 10.0) / 10.0;  // no finer than needed
    e.name = std::string(name);
    e.params = std::move(params);
    // After a failed write good() stays false, so later events are kept in memory only. The line
    // is written before e is moved into the queue below.
    if (file_.is_open() && file_.good()) {
        file_ << e.ToJson() << '\n';
        file_.flush();  // events are rare; a crash should not lose them
    }
    if (events_.size() >= kMaxKept) events_.pop_front();
    events_.push_back(std::move(e));
}

}  // namespace engine::services
