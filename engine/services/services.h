#pragma once
// The app-wide services the game reaches: analytics (kept on the device) and the
// remote-settings flags (read from a local file). The app installs them at start-up;
// with none installed, events go to a default in-memory log and every flag reads its
// fallback.

#include <string_view>
#include <vector>

#include "engine/services/analytics.h"
#include "engine/services/remote_settings.h"

namespace engine {

using services::AnalyticsParam;

class Services {
public:
    static services::Analytics& analytics();
    static services::RemoteSettings& remoteSettings();
    // Replaces the analytics sink (e.g. one that also writes a JSON-lines file).
    static void SetAnalytics(services::Analytics analytics);
    // Shorthand for analytics().CustomEvent, stamped with the world's game time.
    static void CustomEvent(std::string_view name, std::vector<AnalyticsParam> params = {});
};

}  // namespace engine
