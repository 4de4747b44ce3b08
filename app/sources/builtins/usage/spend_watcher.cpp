#include "app/sources/builtins/usage/spend_watcher.h"

#include "app/platform/log.h"
#include "app/sources/builtins/usage/api_spend.h"
#include "app/sources/builtins/usage/spend_payloads.h"
#include "app/sources/source_context.h"

#include <algorithm>
#include <utility>
#include <vector>

namespace nimbril {
namespace {

std::string stateKey(SpendProvider provider) { return std::string(rawValue(provider)) + "-api"; }

}  // namespace

SpendWatcher::SpendWatcher(std::shared_ptr<SourceContext> context, Ports ports,
                           std::map<SpendProvider, std::string> apiAddresses, UsageHosts pages)
    : m_context(std::move(context)),
      m_ports(ports),
      m_apiAddresses(std::move(apiAddresses)),
      m_cards{{}, std::nullopt, std::move(pages)},
      m_self(std::make_shared<SpendWatcher*>(this)) {}

SpendWatcher::~SpendWatcher() { stop(); }

std::optional<std::string> SpendWatcher::key(SpendProvider provider) const {
    const auto value = m_context->preference(std::string(rawValue(provider)) + "AdminKey");
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text || text->empty()) return std::nullopt;
    return *text;
}

std::optional<double> SpendWatcher::budget(SpendProvider provider) const {
    const auto value = m_context->preference(std::string(rawValue(provider)) + "Budget");
    const auto* number = value ? std::get_if<double>(&*value) : nullptr;
    if (!number || !(*number > 0)) return std::nullopt;
    return *number;
}

double SpendWatcher::interval() const {
    return m_context->demand == SourceDemand::Background ? kBackgroundInterval : kForegroundInterval;
}

void SpendWatcher::sync() {
    for (SpendProvider provider : kAllSpendProviders) {
        const bool present = key(provider).has_value();
        const auto found = m_watches.find(provider);
        const double now = m_context->clock().now();
        if (present && found == m_watches.end()) {
            Watch& watch = m_watches[provider];
            watch.reading = m_context->load<SpendReading>(stateKey(provider));
            if (watch.reading && watch.reading->provider != provider) watch.reading.reset();
            watch.task = std::make_unique<ScheduledTask>(m_ports.scheduler);
            show(watch.reading ? UsagePayloads::spend(*watch.reading, budget(provider), now, m_cards)
                               : UsagePayloads::spendLoading(provider, m_cards),
                 provider);
            fetch(provider);
            schedule(provider);
        } else if (present) {
            if (found->second.reading)
                show(UsagePayloads::spend(*found->second.reading, budget(provider), now, m_cards), provider);
        } else if (found != m_watches.end()) {
            stopWatch(provider);
            m_watches.erase(provider);
            m_lastDrafts.erase(provider);
            m_context->save(std::optional<SpendReading>(), stateKey(provider));
            m_context->remove(stateKey(provider));
        }
    }
}

void SpendWatcher::fetch(SpendProvider provider) {
    const auto found = m_watches.find(provider);
    if (m_paused || found == m_watches.end() || found->second.fetcher != 0) return;
    const auto adminKey = key(provider);
    if (!adminKey) return;
    const double startedAt = m_context->clock().now();
    Watch& watch = found->second;
    watch.lastAttempt = startedAt;
    const auto address = m_apiAddresses.find(provider);
    HttpRequest request =
        APISpend::request(provider, *adminKey, startedAt,
                          address == m_apiAddresses.end() ? std::nullopt : std::optional<std::string>(address->second));
    std::weak_ptr<SpendWatcher*> weak = m_self;
    // The id is known only once get() returns, and the answer may come from inside it.
    auto id = std::make_shared<HttpClient::RequestID>(0);
    auto early = std::make_shared<std::optional<HttpAnswer>>();
    watch.fetcher = HttpClient::RequestID(-1);
    *id = m_ports.web.get(std::move(request), [weak, provider, id, early, startedAt](HttpAnswer answer) {
        const auto self = weak.lock();
        if (!self) return;
        if (*id == 0) {
            *early = std::move(answer);
            return;
        }
        (*self)->applied(provider, *id, answer, startedAt);
    });
    if (const auto current = m_watches.find(provider); current != m_watches.end()) current->second.fetcher = *id;
    if (*early) applied(provider, *id, **early, startedAt);
}

void SpendWatcher::applied(SpendProvider provider, HttpClient::RequestID id, const HttpAnswer& answer,
                           double startedAt) {
    const auto found = m_watches.find(provider);
    if (found == m_watches.end() || found->second.fetcher != id) return;
    Watch& watch = found->second;
    watch.fetcher = 0;
    const auto days = answer.ok()
                          ? APISpend::parse(provider, answer.body, answer.status)
                          : Result<std::vector<SpendReading::Day>, APISpend::Failure>(APISpend::Failure::unavailable);
    if (days.ok()) {
        watch.reading = SpendReading{provider, days.value(), startedAt};
        m_context->save(*watch.reading, stateKey(provider));
        show(UsagePayloads::spend(*watch.reading, budget(provider), m_context->clock().now(), m_cards), provider);
    } else if (days.error() == APISpend::Failure::unauthorized) {
        show(UsagePayloads::spendUnauthorized(provider), provider);
    } else {
        logInfo(kLogCategory, "spend fetch failed for " + std::string(rawValue(provider)));
        if (!watch.reading) show(UsagePayloads::spendUnreachable(provider), provider);
    }
}

void SpendWatcher::schedule(SpendProvider provider) {
    const auto found = m_watches.find(provider);
    if (found == m_watches.end()) return;
    Watch& watch = found->second;
    watch.task->cancel();
    if (m_paused) return;
    const double elapsed = watch.lastAttempt ? m_context->clock().now() - *watch.lastAttempt : 0;
    std::weak_ptr<SpendWatcher*> weak = m_self;
    watch.task->schedule(std::max(interval() - elapsed, kShortestSleep), [weak, provider] {
        const auto self = weak.lock();
        if (!self) return;
        SpendWatcher& watcher = **self;
        const auto current = watcher.m_watches.find(provider);
        if (current == watcher.m_watches.end()) return;
        const auto& last = current->second.lastAttempt;
        if (!last || watcher.m_context->clock().now() - *last >= watcher.interval()) watcher.fetch(provider);
        watcher.schedule(provider);
    });
}

void SpendWatcher::demandChanged(SourceDemand demand) {
    const double threshold = demand == SourceDemand::Focused ? kFocusedStaleness : interval();
    for (SpendProvider provider : kAllSpendProviders) {
        const auto found = m_watches.find(provider);
        if (found == m_watches.end()) continue;
        const auto& last = found->second.lastAttempt;
        if (!last || m_context->clock().now() - *last >= threshold) fetch(provider);
        schedule(provider);
    }
}

void SpendWatcher::keyChanged(SpendProvider provider) {
    const auto found = m_watches.find(provider);
    if (found == m_watches.end()) return;
    cancelFetch(found->second);
    if (key(provider)) fetch(provider);
}

void SpendWatcher::setPaused(bool paused) {
    m_paused = paused;
    for (SpendProvider provider : kAllSpendProviders) {
        const auto found = m_watches.find(provider);
        if (found == m_watches.end()) continue;
        if (paused) {
            found->second.task->cancel();
            continue;
        }
        const auto& last = found->second.lastAttempt;
        if (!last || m_context->clock().now() - *last >= interval()) fetch(provider);
        schedule(provider);
    }
}

void SpendWatcher::cancelFetch(Watch& watch) {
    const HttpClient::RequestID id = watch.fetcher;
    watch.fetcher = 0;
    // Its answer, cancelled or not, no longer matches the watch and is dropped.
    if (id != 0) m_ports.web.cancel(id);
}

void SpendWatcher::stopWatch(SpendProvider provider) {
    const auto found = m_watches.find(provider);
    if (found == m_watches.end()) return;
    found->second.task->cancel();
    cancelFetch(found->second);
}

void SpendWatcher::stop() {
    for (auto& [provider, watch] : m_watches) stopWatch(provider);
    m_watches.clear();
}

bool SpendWatcher::isFetching(SpendProvider provider) const {
    const auto found = m_watches.find(provider);
    return found != m_watches.end() && found->second.fetcher != 0;
}

void SpendWatcher::show(const VeskDraft& draft, SpendProvider provider) {
    const auto found = m_lastDrafts.find(provider);
    if (found != m_lastDrafts.end() && found->second == draft) return;
    m_lastDrafts[provider] = draft;
    m_context->show(draft);
}

}  // namespace nimbril
