#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/model/typed_value.h"
#include "app/model/vesk_state.h"
#include "app/platform/network/http_client.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/custom/custom_vesk.h"
#include "app/sources/native_source.h"
#include "app/sources/source_demand.h"

namespace nimbril {

class CustomVeskStore;
class SourceContext;

// One live card per complete custom vesk, keyed by its id: each is polled on its own rhythm,
// its value read at its path, typed by its format and tested against its alert; a failure
// shows the reason with the last good value. While no vesk is complete a single card leads to
// the settings. It follows the store: an edit restarts that vesk's polling at once.
//
// Main thread only.
class CustomSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();

    static constexpr double kRequestTimeoutSeconds = 20;
    static constexpr std::string_view kSetupKey = "setup";

    // The vesks and their tokens, the web they are read from and the waits between reads.
    struct Ports {
        CustomVeskStore& customVesks;
        HttpClient& web;
        Scheduler& scheduler;
    };

    CustomSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~CustomSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;

    // Seconds between two polls: the minutes (at least one) times 60, four times as long in
    // the background for a vesk that never alerts.
    static double pollInterval(const CustomVesk& vesk, SourceDemand demand);
    // "Above 1,234.5", "Below 3", "Changed"; empty for no alert.
    static std::string alertSummary(const CustomVesk::Alert& alert, std::string_view locale = {});
    // The vesk's header fields in order (a later one of the same name replaces the earlier,
    // one without a name is left out), then "Authorization" from the token when there is one.
    static std::vector<std::pair<std::string, std::string>> requestHeaders(const CustomVesk& vesk,
                                                                           const std::optional<std::string>& token);

private:
    struct Loop {
        std::unique_ptr<ScheduledTask> timer;
        std::uint64_t serial = 0;
        std::optional<HttpClient::RequestID> request;
    };

    void reload();
    void startLoop(const CustomVesk& vesk);
    void cancelLoop(const std::string& id);
    void pollAgain(const std::string& id, std::uint64_t serial);
    // One request of the vesk; `loop` is the serial of the loop that asks, none for a press.
    void refresh(const CustomVesk& vesk, std::optional<std::uint64_t> loop);
    void answered(const CustomVesk& vesk, std::optional<std::uint64_t> loop, double staleAfter,
                  const HttpAnswer& answer);
    bool isLoopCurrent(const std::string& id, std::optional<std::uint64_t> loop) const;
    std::optional<std::string> token(const std::string& id);
    void showProblem(const CustomVesk& vesk, const std::string& sentence, VeskState state);
    void showSetup();

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    CustomVeskStore& m_store;
    std::map<std::string, Loop> m_loops;
    std::map<std::string, CustomVesk> m_running;
    std::map<std::string, TypedValue> m_lastValues;
    std::map<std::string, double> m_lastFetched;
    std::map<std::string, std::string> m_tokens;  // the empty text: the vesk has none
    bool m_isStarted = false;
    std::uint64_t m_nextSerial = 0;
    Subscription m_storeWatch;
    // The pass after a change of the list, on a later turn: Save stores the record and then its
    // token, and the pass must read both.
    ScheduledTask m_storePass;
    // Held weakly by every answer, so one that comes after the source is gone does nothing.
    std::shared_ptr<CustomSource*> m_self;
};

}  // namespace nimbril
