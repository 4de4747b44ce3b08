#pragma once

#include <functional>
#include <string>

#include "app/base/result.h"
#include "app/platform/network/http_client.h"
#include "app/tools/currency/currency_rates.h"

namespace nimbril {

// Why no rates came: the transfer failed (offline, timed out, refused), or the server answered
// with something other than a readable rates file.
struct RatesFetchError {
    enum class Kind { transfer, unreadable };
    Kind kind = Kind::unreadable;
    HttpError transfer = HttpError::none;
    std::string transferText;

    // A short lower-case phrase: the callers word it for people.
    std::string description() const;

    friend bool operator==(const RatesFetchError&, const RatesFetchError&) = default;
};

// Where the day's euro reference rates come from. Main thread only.
class ExchangeRates {
public:
    using Answer = Result<CurrencyRates::Rates, RatesFetchError>;
    using Done = std::function<void(Answer)>;

    virtual ~ExchangeRates() = default;
    // Answers exactly once, possibly from inside this call. `now` is the caller's moment: a
    // cache ages by the moments its callers pass.
    virtual void rates(double now, Done done) = 0;
};

}  // namespace nimbril
