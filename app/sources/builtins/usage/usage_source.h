#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/usage/provider_sign_in.h"
#include "app/sources/builtins/usage/spend_watching.h"
#include "app/sources/builtins/usage/usage_fetcher.h"
#include "app/sources/builtins/usage/usage_reading.h"
#include "app/sources/native_source.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

class SourceContext;

// The AI usage cards: one per provider whose program, database or sign-in is on this computer,
// read at once and then again on a timer that stretches while the figures stand still and wakes
// at a meter's reset. No timer runs while the screens sleep. Main thread only.
class UsageSource final : public NativeSource {
public:
    // What the source reaches besides its context.
    struct Ports {
        std::shared_ptr<UsageFetcher> fetcher;
        // The provider's program, database or sign-in file, when there is one.
        std::function<std::optional<std::filesystem::path>(UsageProvider)> locate;
        // The text of Claude Code's data file (~/.claude.json), when it can be read.
        std::function<std::optional<std::string>()> readClaudeJSON;
        std::shared_ptr<SpendWatching> spend;  // none: no organisation's spend is watched
        // Sign-ins run their programs here; none: Sign In does nothing.
        ChildProcessLauncher* processes = nullptr;
        ProviderSignIn::Environment signIn;
    };

    // Cursor's desktop entry, opened to renew its sign-in.
    static constexpr const char* kCursorApp = "cursor";

    static const SourceDescriptor& descriptor();
    // The source on the application's own programs and files: the account's home folder from the
    // password database, the context's launcher, web client, scheduler and clock.
    static SourceType type();

    UsageSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~UsageSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferencesChanged() override;
    void preferenceChanged(const std::string& name) override;

    // The providers whose option is not off, in display order.
    std::vector<UsageProvider> enabled() const;
    // The reading a new plan starts from: the stored one, or for Claude the newer of that and
    // Claude Code's own cache.
    std::optional<UsageReading> cachedReading(UsageProvider provider) const;
    double interval(UsageProvider provider) const;

    // For tests: the state of a provider's plan.
    bool hasPlan(UsageProvider provider) const { return m_plans.count(provider) > 0; }
    bool isSigningIn(UsageProvider provider) const { return m_signIns.count(provider) > 0; }
    bool isReading(UsageProvider provider) const;
    bool hasTimer(UsageProvider provider) const;
    int unchanged(UsageProvider provider) const;

    // One line at the default level for every failed read.
    static constexpr const char* kLogCategory = "app.nimbril.mac.usage";

private:
    struct Plan {
        std::filesystem::path tool;
        std::optional<UsageReading> reading;
        std::optional<double> lastAttempt;
        int unchanged = 0;
        std::unique_ptr<ScheduledTask> task;
        std::optional<double> resetDue;  // the meter reset the timer was last armed for
        std::uint64_t reader = 0;        // the read under way; 0 when none
        std::optional<VeskDraft> lastDraft;
    };

    void sync(std::optional<UsageProvider> force = std::nullopt);
    void signIn(UsageProvider provider);
    void showResting(UsageProvider provider);
    void dropSignIn(UsageProvider provider);
    void stopPlan(UsageProvider provider);
    void screensChanged(bool asleep);
    void show(const VeskDraft& draft, UsageProvider provider);
    void read(UsageProvider provider);
    void schedule(UsageProvider provider);
    void timerPass(UsageProvider provider);
    bool isOlder(UsageProvider provider, double seconds) const;
    void received(const UsageOutcome& outcome, UsageProvider provider);
    std::optional<std::string> claudeTier() const;
    double now() const;

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::map<UsageProvider, Plan> m_plans;
    std::map<UsageProvider, std::unique_ptr<ProviderSignIn>> m_signIns;
    // Finished sign-ins, kept until the next one starts: each finishes from inside its own call.
    std::vector<std::shared_ptr<ProviderSignIn>> m_retired;
    bool m_screensAsleep = false;
    Subscription m_events;
    std::uint64_t m_nextRead = 0;
    // Reads and timers hold this weakly, so nothing arrives once the source is gone.
    std::shared_ptr<UsageSource*> m_self;
};

}  // namespace nimbril
