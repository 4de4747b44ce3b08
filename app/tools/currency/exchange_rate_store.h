#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/platform/network/http_client.h"
#include "app/tools/currency/exchange_rates.h"

namespace nimbril {

// The one store of the bank's daily rates for the whole application: fetches the file, keeps the
// result six hours and never runs two fetches at once; callers that come during a fetch wait for
// that same fetch. Nothing is kept on disk, so every launch starts empty, and there is no retry:
// after a failure the next call fetches again.
//
// Main thread only. The web client must outlive the store; a fetch still running when the store
// goes away is cancelled and its callers hear nothing.
class ExchangeRateStore final : public ExchangeRates {
public:
    static constexpr double kMaxAge = 21600;
    static constexpr double kTimeoutSeconds = 10;
    static constexpr std::string_view kDefaultBase = "https://www.ecb.europa.eu";
    static constexpr std::string_view kPath = "/stats/eurofxref/eurofxref-daily.xml";
    // The settings key naming another host for the file (an https address, or a local one).
    static constexpr std::string_view kBaseKey = "settings.exchangeRatesBase";

    // The file's address on the host a setting names, else on the bank's own server.
    static std::string address(const std::optional<std::string>& baseSetting);

    ExchangeRateStore(HttpClient& web, std::string address);
    ~ExchangeRateStore() override;
    ExchangeRateStore(const ExchangeRateStore&) = delete;
    ExchangeRateStore& operator=(const ExchangeRateStore&) = delete;

    void rates(double now, Done done) override;

    const std::string& source() const { return m_address; }

private:
    struct State;
    static void finish(const std::shared_ptr<State>& state, double startedWith, const HttpAnswer& answer);

    HttpClient& m_web;
    std::string m_address;
    std::shared_ptr<State> m_state;
};

}  // namespace nimbril
