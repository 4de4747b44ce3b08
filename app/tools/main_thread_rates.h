#pragma once

#include <memory>

#include "app/tools/currency/exchange_rates.h"
#include "app/tools/tool_progress.h"

namespace nimbril {

// The day's rates asked for from any thread: the question goes to the main thread, where the
// rates live, and the answer comes from there. Made, used up and ended on the main thread; a
// question still on its way when it ends gets the transfer-failed answer.
class MainThreadRates final : public ExchangeRates {
public:
    // `rates` must outlive this object; without `post` questions are passed on at once.
    MainThreadRates(ExchangeRates& rates, MainThreadPost post);

    void rates(double now, Done done) override;

private:
    ExchangeRates& m_rates;
    MainThreadPost m_post;
    // Checked on the main thread only, where this object also ends.
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
