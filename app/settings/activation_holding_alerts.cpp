#include "app/settings/activation_holding_alerts.h"

#include "app/shell/app_activation.h"

namespace nimbril {

std::size_t ActivationHoldingAlerts::present(const ShellAlert& alert) {
    m_activation.take();
    struct Release {
        AppActivation& activation;
        ~Release() { activation.release(); }
    } release{m_activation};
    return m_presenter.present(alert);
}

}  // namespace nimbril
