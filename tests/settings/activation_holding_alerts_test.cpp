#include "app/settings/activation_holding_alerts.h"

#include <gtest/gtest.h>

#include "app/shell/app_activation.h"

namespace nimbril {
namespace activation_holding_alerts_test {

struct AnsweringAlerts final : AlertPresenter {
    AppActivation& activation;
    std::size_t answer;
    int countWhileUp = -1;
    AnsweringAlerts(AppActivation& a, std::size_t n) : activation(a), answer(n) {}
    std::size_t present(const ShellAlert&) override {
        countWhileUp = activation.count();
        return answer;
    }
};

TEST(ActivationHoldingAlerts, HoldsTheActivationOnlyWhileTheAlertIsUp) {
    AppActivation activation;
    AnsweringAlerts inner(activation, 1);
    ActivationHoldingAlerts alerts(inner, activation);
    EXPECT_EQ(alerts.present({"Why?", "Because.", {"OK", "Settings…"}}), 1u);
    EXPECT_EQ(inner.countWhileUp, 1);
    EXPECT_EQ(activation.count(), 0);
}

}  // namespace activation_holding_alerts_test
}  // namespace nimbril
