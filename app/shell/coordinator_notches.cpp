#include "app/shell/coordinator_notches.h"

#include "app/notch/notch_coordinator.h"

namespace nimbril {

void CoordinatorNotches::collapseAll() { m_coordinator.collapseAll(); }

void CoordinatorNotches::showHint(const std::string& text, const std::optional<std::string>& detail) {
    m_coordinator.showHint(text, detail);
}

bool CoordinatorNotches::isAnyExpanded() const { return m_coordinator.isAnyExpanded(); }

bool CoordinatorNotches::isHiddenByUser() const { return m_coordinator.isHiddenByUser(); }

void CoordinatorNotches::beginEditing() { m_coordinator.beginEditing(); }

}  // namespace nimbril
