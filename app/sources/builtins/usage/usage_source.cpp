#include "app/sources/builtins/usage/usage_source.h"

#include "app/base/web_address.h"
#include "app/base/support_folder.h"
#include "app/integrations/agent_cli.h"
#include "app/platform/files/file_reader.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/log.h"
#include "app/platform/process/process_environment.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/usage/claude_install_script.h"
#include "app/sources/builtins/usage/claude_usage.h"
#include "app/sources/builtins/usage/usage_payloads.h"
#include "app/sources/builtins/usage/spend_watcher.h"
#include "app/sources/builtins/usage/usage_polling.h"
#include "app/sources/builtins/usage/usage_services.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

#include <nlohmann/json.hpp>

#include <utility>

namespace nimbril {
namespace fs = std::filesystem;

namespace {

// Claude Code's data file holds its whole state; a few tens of megabytes is the most it is read at.
constexpr std::size_t kMaxClaudeJSONBytes = 64 << 20;

std::optional<SpendProvider> spendProviderOf(UsageProvider provider) {
    if (provider == UsageProvider::claude) return SpendProvider::anthropic;
    if (provider == UsageProvider::codex) return SpendProvider::openai;
    return std::nullopt;
}

// Only web pages are opened for a sign-in; anything else is refused.
bool isWebPage(const std::string& address) { return parseWebAddress(address).has_value(); }

std::optional<std::string> tierOf(const std::optional<std::string>& claudeJSON) {
    if (!claudeJSON) return std::nullopt;
    const nlohmann::json data = nlohmann::json::parse(*claudeJSON, nullptr, false);
    if (data.is_discarded() || !data.is_object()) return std::nullopt;
    return ClaudeUsage::tier(data);
}

ProviderSignIn::Environment defaultSignIn(const std::shared_ptr<SourceContext>& context, HttpClient& web,
                                          SystemDestinations& destinations, const fs::path& home,
                                          const Environment& environment, const ClaudeInstaller& installer) {
    ProviderSignIn::Environment signIn;
    signIn.installScript = [&web, installer](std::function<void(std::optional<fs::path>)> done) {
        fetchInstallScript(web, installer, std::move(done));
    };
    signIn.locateClaude = [home, environment] { return AgentCLI::locate(UsageProvider::claude, home, environment); };
    // The source owns the context and the sign-ins; the context is held weakly all the same.
    signIn.open = [weak = std::weak_ptr<SourceContext>(context), &destinations](const std::string& address) {
        const auto context = weak.lock();
        if (!isWebPage(address) || !context) return false;
        destinations.open(address);
        context->webPageOpened();
        return true;
    };
    signIn.baseEnvironment = environment;
    return signIn;
}

}  // namespace

const SourceDescriptor& UsageSource::descriptor() { return BuiltinDescriptors::usage(); }

UsageSource::Ports UsageSource::defaultPorts(const std::shared_ptr<SourceContext>& context, const Platform& platform,
                                             const fs::path& home, const Environment& environment) {
    const UsageServices services = UsageServices::from(&platform.settings);
    return Ports{
        .fetcher = std::make_shared<AgentUsageFetcher>(RemoteUsage::Ports{.web = platform.web,
                                                                          .processes = platform.processes,
                                                                          .scheduler = platform.scheduler,
                                                                          .clock = context->clock(),
                                                                          .home = home,
                                                                          .environment = environment,
                                                                          .hosts = services.hosts,
                                                                          .background = platform.background,
                                                                          .databases = platform.databases}),
        .locate = [home, environment](UsageProvider provider) { return AgentCLI::locate(provider, home, environment); },
        .readClaudeJSON =
            [home] { return BoundedFileReader(kMaxClaudeJSONBytes).read((home / ".claude.json").string()); },
        .spend = std::make_shared<SpendWatcher>(
            context, SpendWatcher::Ports{.web = platform.web, .scheduler = platform.scheduler}, services.apiAddresses,
            services.pages),
        .processes = platform.processes,
        .signIn = defaultSignIn(context, platform.web, platform.destinations, home, environment, services.installer),
        .scheduler = platform.scheduler,
        .events = platform.events,
        .destinations = platform.destinations,
        .background = platform.background,
        .pages = services.pages,
    };
}

SourceType UsageSource::type() {
    return {descriptor(),
            [](std::shared_ptr<SourceContext> context, const SourceServices& services,
               const SourceSupplies& supplies) -> std::unique_ptr<NativeSource> {
                const fs::path home = SupportFolder::accountHome().value_or(fs::path("/"));
                Ports ports = defaultPorts(context,
                                           {.web = services.web,
                                            .processes = services.childProcesses,
                                            .scheduler = services.scheduler,
                                            .events = services.events,
                                            .destinations = services.destinations,
                                            .background = services.background,
                                            .databases = services.databases,
                                            .settings = supplies.settings},
                                           home, currentProcessEnvironment());
                return std::make_unique<UsageSource>(std::move(context), std::move(ports));
            }};
}

UsageSource::UsageSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)), m_ports(std::move(ports)), m_self(std::make_shared<UsageSource*>(this)) {
    m_cards.hosts = m_ports.pages;
}

UsageSource::~UsageSource() { stop(); }

double UsageSource::now() const { return m_context->clock().now(); }

void UsageSource::start() {
    std::weak_ptr<UsageSource*> weak = m_self;
    m_events = m_ports.events.subscribe([weak](SystemEvent event) {
        const auto self = weak.lock();
        if (!self) return;
        if (event == SystemEvent::screensAsleep) (*self)->screensChanged(true);
        if (event == SystemEvent::screensAwake) (*self)->screensChanged(false);
    });
    if (m_ports.spend) m_ports.spend->sync();
    sync();
}

void UsageSource::stop() {
    m_events.cancel();
    for (auto& [provider, plan] : m_plans) stopPlan(provider);
    m_plans.clear();
    for (auto& [provider, flow] : m_signIns) flow->cancel();
    m_signIns.clear();
    if (m_ports.spend) m_ports.spend->stop();
}

std::vector<UsageProvider> UsageSource::enabled() const {
    std::vector<UsageProvider> on;
    for (UsageProvider provider : kAllUsageProviders) {
        if (m_context->flag(rawValue(provider)).value_or(true)) on.push_back(provider);
    }
    return on;
}

std::optional<UsageReading> UsageSource::storedReading(UsageProvider provider) const {
    auto stored = m_context->load<UsageReading>(rawValue(provider));
    if (stored && stored->provider != provider) stored.reset();
    return stored;
}

std::optional<UsageReading> UsageSource::newerOf(std::optional<UsageReading> stored,
                                                 const std::optional<std::string>& claudeJSON) {
    if (!claudeJSON) return stored;
    auto cached = ClaudeUsage::cached(*claudeJSON);
    if (!cached) return stored;
    if (!stored || cached->fetchedAt > stored->fetchedAt) return cached;
    return stored;
}

std::optional<UsageReading> UsageSource::cachedReading(UsageProvider provider) const {
    auto stored = storedReading(provider);
    if (provider != UsageProvider::claude || !m_ports.readClaudeJSON) return stored;
    return newerOf(std::move(stored), m_ports.readClaudeJSON());
}

void UsageSource::runOffMain(BackgroundWork::Work work) { m_ports.background.run(std::move(work)); }

void UsageSource::sync(std::optional<UsageProvider> force) {
    const std::vector<UsageProvider> on = enabled();
    const auto isOn = [&on](UsageProvider p) { return std::find(on.begin(), on.end(), p) != on.end(); };
    for (auto it = m_plans.begin(); it != m_plans.end();) {
        if (isOn(it->first)) {
            ++it;
            continue;
        }
        const UsageProvider provider = it->first;
        stopPlan(provider);
        it = m_plans.erase(it);
        m_context->remove(std::string(rawValue(provider)));
    }
    for (auto it = m_signIns.begin(); it != m_signIns.end();) {
        if (isOn(it->first)) {
            ++it;
            continue;
        }
        it->second->cancel();
        m_context->remove(std::string(rawValue(it->first)));
        it = m_signIns.erase(it);
    }
    // A provider turned off loses whatever card it had: a reading, a sign-in offer, a missing tool.
    for (UsageProvider provider : kAllUsageProviders) {
        const std::string key(rawValue(provider));
        if (!isOn(provider) && m_context->liveKeys().count(key)) m_context->remove(key);
    }
    std::map<UsageProvider, fs::path> tools;
    for (UsageProvider provider : on)
        if (const auto tool = m_ports.locate ? m_ports.locate(provider) : std::nullopt) tools[provider] = *tool;
    for (UsageProvider provider : on) {
        if (m_plans.count(provider) || m_signIns.count(provider)) continue;
        const auto tool = tools.find(provider);
        if (tool != tools.end()) {
            Plan& plan = m_plans[provider];
            plan.id = ++m_nextPlan;
            plan.tool = tool->second;
            plan.task = std::make_unique<ScheduledTask>(m_ports.scheduler);
            if (provider == UsageProvider::claude && m_ports.readClaudeJSON) {
                // Claude Code's data file may be megabytes: it is read and parsed off the main thread.
                plan.preparing = true;
                std::weak_ptr<UsageSource*> weak = m_self;
                runOffMain([weak, id = plan.id, stored = storedReading(provider),
                            readFile = m_ports.readClaudeJSON]() -> BackgroundWork::FollowUp {
                    auto reading = newerOf(stored, readFile());
                    return [weak, id, reading = std::move(reading)] {
                        if (const auto self = weak.lock()) (*self)->prepared(id, reading);
                    };
                });
            } else {
                plan.reading = storedReading(provider);
                begin(provider);
            }
        } else if (provider == UsageProvider::claude) {
            m_context->show(UsagePayloads::signInToClaude());
        } else if (provider == UsageProvider::codex && (tools.empty() || force == UsageProvider::codex)) {
            m_context->show(UsagePayloads::missingTool(provider, m_cards));
        }
    }
}

void UsageSource::prepared(std::uint64_t id, std::optional<UsageReading> reading) {
    const auto found = m_plans.find(UsageProvider::claude);
    if (found == m_plans.end() || found->second.id != id || !found->second.preparing) return;
    found->second.preparing = false;
    found->second.reading = std::move(reading);
    begin(UsageProvider::claude);
}

void UsageSource::begin(UsageProvider provider) {
    const auto& reading = m_plans.at(provider).reading;
    show(reading ? UsagePayloads::reading(*reading, now(), m_cards) : UsagePayloads::loading(provider, m_cards),
         provider);
    read(provider);
    schedule(provider);
}

void UsageSource::stopPlan(UsageProvider provider) {
    const auto found = m_plans.find(provider);
    if (found == m_plans.end()) return;
    if (found->second.task) found->second.task->cancel();
    found->second.reader = 0;
}

void UsageSource::screensChanged(bool asleep) {
    m_screensAsleep = asleep;
    if (m_ports.spend) m_ports.spend->setPaused(asleep);
    std::vector<UsageProvider> providers;
    for (auto& [provider, plan] : m_plans) providers.push_back(provider);
    for (UsageProvider provider : providers) {
        if (asleep) {
            m_plans[provider].task->cancel();
            continue;
        }
        if (isOlder(provider, interval(provider))) read(provider);
        schedule(provider);
    }
}

void UsageSource::demandChanged(SourceDemand demand) {
    std::vector<UsageProvider> providers;
    for (auto& [provider, plan] : m_plans) providers.push_back(provider);
    for (UsageProvider provider : providers) {
        const double limit = demand == SourceDemand::Focused ? UsagePolling::kFocusedStaleness : interval(provider);
        if (isOlder(provider, limit)) read(provider);
        schedule(provider);
    }
    if (m_ports.spend) m_ports.spend->demandChanged(demand);
}

void UsageSource::preferenceChanged(const std::string& name) {
    for (SpendProvider provider : kAllSpendProviders)
        if (name == std::string(rawValue(provider)) + "AdminKey") {
            if (m_ports.spend) m_ports.spend->keyChanged(provider);
            break;
        }
    preferencesChanged();
}

void UsageSource::preferencesChanged() {
    if (m_ports.spend) m_ports.spend->sync();
    sync();
    std::vector<std::pair<UsageProvider, UsageReading>> limitless;
    for (const auto& [provider, plan] : m_plans)
        if (plan.reading && !plan.reading->hasPlanLimits) limitless.emplace_back(provider, *plan.reading);
    for (const auto& [provider, reading] : limitless) received(UsageOutcome::of(reading), provider);
}

void UsageSource::perform(const std::string& actionID, const std::string& veskID,
                          const std::optional<std::string>& input) {
    const std::string key = veskID.substr(veskID.rfind('/') + 1);
    for (SpendProvider provider : kAllSpendProviders)
        if (key == std::string(rawValue(provider)) + "-api") {
            if (actionID == "retry" && m_ports.spend) m_ports.spend->refresh(provider);
            if (actionID == "settings") m_context->openSettings();
            return;
        }
    const auto provider = usageProviderFromRaw(key);
    if (!provider) return;
    if (actionID == "retry") {
        // Retrying looks for the tool again, then reads.
        if (const auto found = m_plans.find(*provider); found != m_plans.end()) {
            const auto tool = m_ports.locate ? m_ports.locate(*provider) : std::nullopt;
            found->second.tool = tool.value_or(std::filesystem::path());
            read(*provider);
        }
    } else if (actionID == "signin") {
        signIn(*provider);
    } else if (actionID == "code") {
        const auto flow = m_signIns.find(*provider);
        if (input && flow != m_signIns.end()) flow->second->submit(*input);
    } else if (actionID == "cancel") {
        dropSignIn(*provider);
        showResting(*provider);
    } else if (actionID == "settings") {
        m_context->openSettings();
    }
}

void UsageSource::dropSignIn(UsageProvider provider) {
    const auto found = m_signIns.find(provider);
    if (found == m_signIns.end()) return;
    found->second->cancel();
    m_signIns.erase(found);
}

void UsageSource::showResting(UsageProvider provider) {
    const auto found = m_plans.find(provider);
    if (found == m_plans.end()) return sync(provider);
    if (found->second.reading) return received(UsageOutcome::of(*found->second.reading), provider);
    read(provider);
}

void UsageSource::signIn(UsageProvider provider) {
    if (provider == UsageProvider::cursor) {
        m_ports.destinations.openApp(kCursorApp);
        return;
    }
    if (!readsThroughCLI(provider)) return;
    m_retired.clear();
    dropSignIn(provider);
    std::optional<std::filesystem::path> tool;
    if (const auto found = m_plans.find(provider); found != m_plans.end() && !found->second.tool.empty())
        tool = found->second.tool;
    else if (m_ports.locate)
        tool = m_ports.locate(provider);
    std::weak_ptr<UsageSource*> weak = m_self;
    auto changed = [weak, provider](const SignInPhase& phase) {
        const auto self = weak.lock();
        if (!self) return;
        UsageSource& source = **self;
        const VeskDraft card = UsagePayloads::signingIn(provider, phase);
        if (source.m_plans.count(provider))
            source.showAnyway(card, provider);
        else
            source.m_context->show(card);
    };
    auto finished = [weak, provider] {
        const auto self = weak.lock();
        if (!self) return;
        UsageSource& source = **self;
        // The flow is done; it is released once this call has returned.
        std::shared_ptr<ProviderSignIn> done;
        if (const auto found = source.m_signIns.find(provider); found != source.m_signIns.end()) {
            done = std::move(found->second);
            source.m_signIns.erase(found);
        }
        source.stopPlan(provider);
        source.m_plans.erase(provider);
        source.m_context->show(UsagePayloads::loading(provider, source.m_cards));
        source.sync();
        source.m_retired.push_back(std::move(done));
    };
    // The flow reports its first phase from inside its constructor, before it is stored.
    m_signIns[provider] = std::make_unique<ProviderSignIn>(m_ports.processes, m_ports.scheduler, provider, tool,
                                                           m_ports.signIn, changed, finished);
}

void UsageSource::show(const VeskDraft& draft, UsageProvider provider) {
    // A sign-in under way keeps its card until it finishes, fails or is cancelled, whatever a
    // timer's read says meanwhile.
    if (m_signIns.count(provider)) return;
    showAnyway(draft, provider);
}

void UsageSource::showAnyway(const VeskDraft& draft, UsageProvider provider) {
    const auto found = m_plans.find(provider);
    if (found != m_plans.end()) {
        if (found->second.lastDraft == draft) return;
        found->second.lastDraft = draft;
    }
    m_context->show(draft);
}

void UsageSource::read(UsageProvider provider) {
    if (m_screensAsleep) return;
    const auto found = m_plans.find(provider);
    if (found == m_plans.end() || found->second.preparing || found->second.tool.empty() || found->second.reader != 0)
        return;
    if (!m_ports.fetcher) return;
    Plan& plan = found->second;
    plan.lastAttempt = now();
    const std::uint64_t id = ++m_nextRead;
    plan.reader = id;
    if (provider != UsageProvider::claude || !m_ports.readClaudeJSON) return fetch(provider, id, std::nullopt);
    // The tier comes from Claude Code's data file, read and parsed off the main thread.
    std::weak_ptr<UsageSource*> weak = m_self;
    runOffMain([weak, id, readFile = m_ports.readClaudeJSON]() -> BackgroundWork::FollowUp {
        auto tier = tierOf(readFile());
        return [weak, id, tier = std::move(tier)] {
            if (const auto self = weak.lock()) (*self)->fetch(UsageProvider::claude, id, tier);
        };
    });
}

void UsageSource::fetch(UsageProvider provider, std::uint64_t id, const std::optional<std::string>& tier) {
    const auto found = m_plans.find(provider);
    // A cancelled read, or one of a plan that was replaced, goes no further.
    if (found == m_plans.end() || found->second.reader != id) return;
    std::weak_ptr<UsageSource*> weak = m_self;
    m_ports.fetcher->fetch(provider, found->second.tool, tier, [weak, provider, id](UsageOutcome outcome) {
        const auto self = weak.lock();
        if (!self) return;
        UsageSource& source = **self;
        const auto current = source.m_plans.find(provider);
        if (current == source.m_plans.end() || current->second.reader != id) return;
        current->second.reader = 0;
        source.received(outcome, provider);
    });
}

double UsageSource::interval(UsageProvider provider) const {
    const auto found = m_plans.find(provider);
    return UsagePolling::interval(found == m_plans.end() ? 0 : found->second.unchanged, m_context->demand);
}

bool UsageSource::isOlder(UsageProvider provider, double seconds) const {
    const auto found = m_plans.find(provider);
    if (found == m_plans.end() || !found->second.lastAttempt) return true;
    return now() - *found->second.lastAttempt >= seconds;
}

void UsageSource::schedule(UsageProvider provider) {
    const auto found = m_plans.find(provider);
    if (found == m_plans.end()) return;
    Plan& plan = found->second;
    plan.task->cancel();
    if (m_screensAsleep || plan.preparing) return;
    const auto wait = UsagePolling::nextWait(now(), plan.lastAttempt, interval(provider), plan.reading);
    plan.resetDue = wait.resetDue;
    std::weak_ptr<UsageSource*> weak = m_self;
    plan.task->schedule(wait.seconds, [weak, provider] {
        if (const auto self = weak.lock()) (*self)->timerPass(provider);
    });
}

void UsageSource::timerPass(UsageProvider provider) {
    const auto found = m_plans.find(provider);
    if (found == m_plans.end()) return;
    Plan& plan = found->second;
    const double t = now();
    // A meter's reset has passed: its card shows it empty from the stored reading until the read.
    if (plan.reading && plan.resetDue && *plan.resetDue <= t) {
        show(UsagePayloads::reading(*plan.reading, t, m_cards), provider);
        read(provider);
    } else if (isOlder(provider, interval(provider))) {
        read(provider);
    }
    schedule(provider);
}

void UsageSource::received(const UsageOutcome& outcome, UsageProvider provider) {
    const auto found = m_plans.find(provider);
    if (found == m_plans.end()) return;
    Plan& plan = found->second;
    const std::string key(rawValue(provider));
    switch (outcome.kind) {
        case UsageOutcome::Kind::signedOut:
        case UsageOutcome::Kind::noPlan:
            plan.reading.reset();
            m_context->save(std::optional<UsageReading>(), key);
            show(outcome.kind == UsageOutcome::Kind::signedOut ? UsagePayloads::signedOut(provider)
                                                               : UsagePayloads::noPlan(provider, m_cards),
                 provider);
            break;
        case UsageOutcome::Kind::failed:
            logInfo(kLogCategory, "usage read failed for " + key);
            if (!plan.reading) show(UsagePayloads::unreadable(provider), provider);
            break;
        case UsageOutcome::Kind::reading: {
            const UsageReading& reading = *outcome.value;
            const bool same = plan.reading && UsagePolling::sameFractions(*plan.reading, reading);
            plan.unchanged = same ? plan.unchanged + 1 : 0;
            plan.reading = reading;
            m_context->save(reading, key);
            const auto spend = spendProviderOf(provider);
            if (m_signIns.count(provider)) break;  // the sign-in's card stays; the reading is kept
            if (!reading.hasPlanLimits && spend && m_ports.spend && m_ports.spend->isWatching(*spend)) {
                plan.lastDraft.reset();
                m_context->remove(key);
            } else {
                show(UsagePayloads::reading(reading, now(), m_cards), provider);
            }
            break;
        }
    }
    schedule(provider);
}

bool UsageSource::isReading(UsageProvider provider) const {
    const auto found = m_plans.find(provider);
    return found != m_plans.end() && found->second.reader != 0;
}

bool UsageSource::hasTimer(UsageProvider provider) const {
    const auto found = m_plans.find(provider);
    return found != m_plans.end() && found->second.task && found->second.task->isScheduled();
}

int UsageSource::unchanged(UsageProvider provider) const {
    const auto found = m_plans.find(provider);
    return found == m_plans.end() ? 0 : found->second.unchanged;
}

}  // namespace nimbril
