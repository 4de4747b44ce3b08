#pragma once

#include "app/shell/shell_notches.h"

namespace nimbril {

class NotchCoordinator;

// The shell's face of the notch coordinator, which must outlive it.
class CoordinatorNotches final : public ShellNotches {
public:
    explicit CoordinatorNotches(NotchCoordinator& coordinator) : m_coordinator(coordinator) {}
    void collapseAll() override;
    void showHint(const std::string& text, const std::optional<std::string>& detail) override;
    bool isAnyExpanded() const override;
    bool isHiddenByUser() const override;
    void beginEditing() override;

private:
    NotchCoordinator& m_coordinator;
};

}  // namespace nimbril
