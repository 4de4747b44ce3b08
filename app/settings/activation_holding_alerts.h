#pragma once

#include "app/shell/alert_presenter.h"

namespace nimbril {

class AppActivation;

// Holds the application's activation while another presenter's alert is up, and gives it back
// whatever the answer.
class ActivationHoldingAlerts final : public AlertPresenter {
public:
    ActivationHoldingAlerts(AlertPresenter& presenter, AppActivation& activation)
        : m_presenter(presenter), m_activation(activation) {}

    std::size_t present(const ShellAlert& alert) override;

private:
    AlertPresenter& m_presenter;
    AppActivation& m_activation;
};

}  // namespace nimbril
