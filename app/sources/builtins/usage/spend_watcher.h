#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string>

#include "app/platform/network/http_client.h"
#include "app/platform/scheduler.h"
#include "app/sources/builtins/usage/spend_reading.h"
#include "app/sources/builtins/usage/spend_watching.h"
#include "app/sources/builtins/usage/usage_card_settings.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

class SourceContext;

// Follows the API spend of each organisation whose admin key is set: the stored reading at once,
// a fetch, then one every 15 minutes (30 in the background), paused while the screens sleep.
// One card per watched provider under "<provider>-api". The key only builds the request.
// Main thread only.
class SpendWatcher final : public SpendWatching {
public:
    static constexpr double kForegroundInterval = 900;
    static constexpr double kBackgroundInterval = 1800;
    static constexpr double kFocusedStaleness = 300;
    static constexpr double kShortestSleep = 60;
    static constexpr const char* kLogCategory = "app.nimbril.mac.usage";

    // The web the spend is fetched from, and the fetches' timers.
    struct Ports {
        HttpClient& web;
        Scheduler& scheduler;
    };

    // `apiAddresses` gives each provider's API address setting; none: the public host. The
    // cards link to the cost pages of `pages`.
    SpendWatcher(std::shared_ptr<SourceContext> context, Ports ports,
                 std::map<SpendProvider, std::string> apiAddresses = {}, UsageHosts pages = {});
    ~SpendWatcher() override;

    void sync() override;
    void keyChanged(SpendProvider provider) override;
    void demandChanged(SourceDemand demand) override;
    void setPaused(bool paused) override;
    void refresh(SpendProvider provider) override { fetch(provider); }
    void stop() override;
    bool isWatching(SpendProvider provider) const override { return m_watches.count(provider) > 0; }

    bool isFetching(SpendProvider provider) const;

private:
    struct Watch {
        std::optional<SpendReading> reading;
        std::optional<double> lastAttempt;
        std::unique_ptr<ScheduledTask> task;
        HttpClient::RequestID fetcher = 0;  // the fetch in flight; 0 when none
    };

    std::optional<std::string> key(SpendProvider provider) const;
    std::optional<double> budget(SpendProvider provider) const;
    double interval() const;
    void fetch(SpendProvider provider);
    void applied(SpendProvider provider, HttpClient::RequestID id, const HttpAnswer& answer, double startedAt);
    void schedule(SpendProvider provider);
    void stopWatch(SpendProvider provider);
    void cancelFetch(Watch& watch);
    void show(const VeskDraft& draft, SpendProvider provider);

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::map<SpendProvider, std::string> m_apiAddresses;
    UsageCardSettings m_cards;
    std::map<SpendProvider, Watch> m_watches;
    std::map<SpendProvider, VeskDraft> m_lastDrafts;
    bool m_paused = false;
    std::shared_ptr<SpendWatcher*> m_self;
};

}  // namespace nimbril
