#pragma once

#include "app/shell/alert_presenter.h"

namespace nimbril {

// Alerts as modal message boxes: plain text, the buttons in the alert's order, the first the
// default and Escape's answer.
class QtAlertPresenter final : public AlertPresenter {
public:
    std::size_t present(const ShellAlert& alert) override;
};

}  // namespace nimbril
