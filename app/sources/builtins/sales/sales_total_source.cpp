#include "app/sources/builtins/sales/sales_total_source.h"

#include <unicode/locid.h>

#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {

const SourceDescriptor& SalesTotalSource::descriptor() { return BuiltinDescriptors::sales(); }

SourceType SalesTotalSource::type() {
    return sourceOver<SalesTotalSource>(descriptor(),
                                        [](const SourceServices& services, const SourceSupplies& supplies) {
                                            return Ports{.rates = supplies.rates, .scheduler = services.scheduler};
                                        });
}

SalesTotalSource::SalesTotalSource(std::shared_ptr<SourceContext> context, Ports ports, std::string localeId)
    : m_context(std::move(context)),
      m_ports(ports),
      m_localeId(std::move(localeId)),
      m_others(*m_context, ports.scheduler, [this](const std::vector<VeskPtr>& others) { update(others); }) {}

SalesTotalSource::~SalesTotalSource() = default;

void SalesTotalSource::start() {
    m_running = true;
    m_others.start();
}

void SalesTotalSource::stop() {
    m_running = false;
    m_others.stop();
    m_fetching.reset();
    m_lastDraft.reset();
}

void SalesTotalSource::preferenceChanged(const std::string&) { update(m_context->others()); }

void SalesTotalSource::update(const std::vector<VeskPtr>& others) {
    if (!m_running) return;
    m_updating = true;
    const auto stores = SalesTotal::stores(others);
    const auto option = m_context->preference("currency");
    const auto* text = option ? std::get_if<std::string>(&*option) : nullptr;
    const icu::Locale locale = m_localeId.empty() ? icu::Locale::getDefault() : icu::Locale(m_localeId.c_str());
    const std::string code =
        SalesTotal::currency(stores, text ? std::optional<std::string>(*text) : std::nullopt, locale);

    bool needsRates = false;
    for (const auto& store : stores) needsRates = needsRates || store.value.code != code;
    if (needsRates && ratesAreDue(m_context->clock().now())) fetchRates();

    VeskDraft draft = SalesTotal::draft(stores, code, m_rates, locale);
    m_updating = false;
    if (m_lastDraft == draft) return;
    m_lastDraft = draft;
    m_context->show(draft);
}

bool SalesTotalSource::ratesAreDue(double now) const {
    if (m_fetching) return false;
    if (m_lastTry && now - *m_lastTry < kRetryAfter) return false;
    if (!m_rates || !m_ratesFetchedAt) return true;
    return now - *m_ratesFetchedAt > kRatesMaxAge;
}

void SalesTotalSource::fetchRates() {
    const double now = m_context->clock().now();
    m_lastTry = now;
    auto fetching = std::make_shared<bool>(true);
    m_fetching = fetching;
    const std::weak_ptr<bool> running = fetching;
    m_ports.rates.rates(now, [this, running](ExchangeRates::Answer answer) {
        if (running.lock()) ratesArrived(answer);
    });
}

void SalesTotalSource::ratesArrived(const ExchangeRates::Answer& answer) {
    m_fetching.reset();
    if (answer.ok()) {
        m_rates = answer.value();
        m_ratesFetchedAt = m_context->clock().now();
        m_lastTry.reset();
    }
    // An answer from the store's cache comes inside the update that asked, which goes on to use it.
    if (!m_updating) update(m_context->others());
}

}  // namespace nimbril
