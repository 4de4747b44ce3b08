#pragma once

#include <memory>
#include <optional>
#include <string>

#include "app/platform/scheduler.h"
#include "app/sources/builtins/sales/sales_total.h"
#include "app/sources/native_source.h"
#include "app/sources/others_follower.h"
#include "app/tools/currency/exchange_rates.h"

namespace nimbril {

class SourceContext;

// The sales total, "total": adds up today's revenue of every "/revenue" card of the other
// sources in one currency, converting other currencies at the bank's daily rates, which it asks
// of the application's rate store when a store needs them. It has no timer: it works when the
// other cards change, when its option changes and when a rate download ends. It saves nothing.
//
// Main thread only.
class SalesTotalSource final : public NativeSource {
public:
    static const SourceDescriptor& descriptor();
    static SourceType type();
    // After a download starts, no other starts for this long, whatever its outcome.
    static constexpr double kRetryAfter = 600;
    // Rates older than this are fetched again, and used until new ones arrive.
    static constexpr double kRatesMaxAge = 21600;

    // `localeId` fixes the locale for the currency and the day of the rates; empty takes the
    // person's.
    // The day's euro reference rates the totals are converted with, and the waits between a
    // change of the other cards and their next reading.
    struct Ports {
        ExchangeRates& rates;
        Scheduler& scheduler;
    };

    SalesTotalSource(std::shared_ptr<SourceContext> context, Ports ports, std::string localeId = {});
    ~SalesTotalSource() override;

    void start() override;
    void stop() override;
    void preferenceChanged(const std::string& name) override;

private:
    void update(const std::vector<VeskPtr>& others);
    bool ratesAreDue(double now) const;
    void fetchRates();
    void ratesArrived(const ExchangeRates::Answer& answer);

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    std::string m_localeId;
    bool m_running = false;
    bool m_updating = false;
    std::optional<CurrencyRates::Rates> m_rates;
    std::optional<double> m_ratesFetchedAt;
    std::optional<double> m_lastTry;
    // Set while a download runs; dropping it makes the download's end do nothing.
    std::shared_ptr<bool> m_fetching;
    std::optional<VeskDraft> m_lastDraft;
    OthersFollower m_others;
};

}  // namespace nimbril
