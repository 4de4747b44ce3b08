#include "app/notch/keyboard/view_keyboard_model.h"

#include "app/notch/notch_view_model.h"

namespace nimbril {

ViewKeyboardModel::ViewKeyboardModel(NotchViewModel& model, std::function<bool()> textFieldHasFocus)
    : m_model(model), m_textFieldHasFocus(std::move(textFieldHasFocus)) {}

bool ViewKeyboardModel::isExpanded() const { return m_model.isExpanded(); }

const NotchPanelState& ViewKeyboardModel::panel() const { return m_model.panel(); }

void ViewKeyboardModel::changePanel(const std::function<void(NotchPanelState&)>& change) {
    m_model.changePanel(change);
}

bool ViewKeyboardModel::armOrConfirm(const std::string& veskID, const std::string& actionKey) {
    return m_model.armOrConfirm(veskID, actionKey);
}

void ViewKeyboardModel::setModifiersHeld(bool option, bool command) {
    m_model.setOptionHeld(option);
    m_model.setCommandHeld(command);
}

}  // namespace nimbril
