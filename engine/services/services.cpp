#include "engine/services/services.h"

#include "engine/core/world.h"

namespace engine {

namespace {

// One of each for the run. Function-local so they exist before any static user needs them.
services::Analytics& AnalyticsInstance() {
    static services::Analytics analytics;
    return analytics;
}

}  // namespace

services::Analytics& Services::analytics() { return AnalyticsInstance(); }

services::RemoteSettings& Services::remoteSettings() {
    static services::RemoteSettings settings;
    return settings;
}

void Services::SetAnalytics(services::Analytics analytics) { AnalyticsInstance() = std::move(analytics); }

void Services::CustomEvent(std::string_view name, std::vector<AnalyticsParam> params) {
    services::Analytics& a = AnalyticsInstance();
    // Game time only: it says how far into the run the event came, never when on the clock.
    if (const World* world = World::Current()) a.SetRunTime(world->time().time);
    a.CustomEvent(name, std::move(params));
}

}  // namespace engine
