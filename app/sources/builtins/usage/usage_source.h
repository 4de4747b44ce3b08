#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/background_work.h"
#include "app/sources/builtins/usage/usage_card_settings.h"
#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/usage/provider_sign_in.h"
#include "app/sources/builtins/usage/spend_watching.h"
#include "app/sources/builtins/usage/usage_fetcher.h"
#include "app/sources/builtins/usage/usage_reading.h"
#include "app/sources/native_source.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

class DatabaseReader;
class DefaultsStore;
class HttpClient;
class SourceContext;
class SystemDestinations;
class SystemEvents;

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
        // The text of Claude Code's data file (~/.claude.json), when it can be read. Called off the
        // main thread through `background`, so it may share nothing unguarded.
        std::function<std::optional<std::string>()> readClaudeJSON;
        std::shared_ptr<SpendWatching> spend;  // none: no organisation's spend is watched
        // Sign-ins run their programs here, with their timers.
        ChildProcessLauncher& processes;
        ProviderSignIn::Environment signIn;
        // The plans' timers, the screens' news, Cursor's desktop entry and the worker.
        Scheduler& scheduler;
        SystemEvents& events;
        SystemDestinations& destinations;
        BackgroundWork& background;
        // The pages the plan cards link to.
        UsageHosts pages;
    };
    // What the default ports are made from: the platform's services and the application's settings
    // (the services' addresses).
    struct Platform {
        HttpClient& web;
        ChildProcessLauncher& processes;
        Scheduler& scheduler;
        SystemEvents& events;
        SystemDestinations& destinations;
        BackgroundWork& background;
        const DatabaseReader& databases;
        const DefaultsStore& settings;
    };

    // Cursor's desktop entry, opened to renew its sign-in.
    static constexpr const char* kCursorApp = "cursor";

    static const SourceDescriptor& descriptor();
    // What the source reaches on this computer: the programs and files under `home`, found with
    // `environment`; the platform's launcher, web client, scheduler and the context's clock; the
    // services' addresses from the application's settings.
    static Ports defaultPorts(const std::shared_ptr<SourceContext>& context, const Platform& platform,
                              const std::filesystem::path& home, const Environment& environment);
    // The source on its default ports, for the account's home folder from the password database
    // and the application's own environment.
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
    // Claude Code's own cache. Reads the data file on the calling thread; the source's own plans
    // read it off the main thread.
    std::optional<UsageReading> cachedReading(UsageProvider provider) const;
    // The newer of a stored reading and the cache in Claude Code's data file `claudeJSON`.
    static std::optional<UsageReading> newerOf(std::optional<UsageReading> stored,
                                               const std::optional<std::string>& claudeJSON);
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
        std::uint64_t id = 0;  // this plan among all made, so late news of a replaced one is dropped
        // Until its first reading is known (Claude's data file is read off the main thread) the
        // plan shows nothing, reads nothing and sets no timer.
        bool preparing = false;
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
    // Shows a plan's card, unless a sign-in under way holds the card.
    void show(const VeskDraft& draft, UsageProvider provider);
    void showAnyway(const VeskDraft& draft, UsageProvider provider);
    void read(UsageProvider provider);
    // The read `id` of the provider's plan goes on with the tier found; nothing when that read
    // was cancelled or its plan replaced meanwhile.
    void fetch(UsageProvider provider, std::uint64_t id, const std::optional<std::string>& tier);
    // The plan `id` of Claude starts from `reading`, unless it was replaced meanwhile.
    void prepared(std::uint64_t id, std::optional<UsageReading> reading);
    void begin(UsageProvider provider);
    std::optional<UsageReading> storedReading(UsageProvider provider) const;
    // `work` off the main thread.
    void runOffMain(BackgroundWork::Work work);
    void schedule(UsageProvider provider);
    void timerPass(UsageProvider provider);
    bool isOlder(UsageProvider provider, double seconds) const;
    void received(const UsageOutcome& outcome, UsageProvider provider);
    double now() const;

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    // The pages the plan cards link to, from the application's settings.
    UsageCardSettings m_cards;
    std::map<UsageProvider, Plan> m_plans;
    std::map<UsageProvider, std::unique_ptr<ProviderSignIn>> m_signIns;
    // Finished sign-ins, kept until the next one starts: each finishes from inside its own call.
    std::vector<std::shared_ptr<ProviderSignIn>> m_retired;
    bool m_screensAsleep = false;
    Subscription m_events;
    std::uint64_t m_nextRead = 0;
    std::uint64_t m_nextPlan = 0;
    // Reads and timers hold this weakly, so nothing arrives once the source is gone.
    std::shared_ptr<UsageSource*> m_self;
};

}  // namespace nimbril
