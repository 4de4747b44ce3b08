#pragma once

#include "app/base/wired.h"
#include "app/notch/keyboard/notch_keyboard_model.h"

#include <functional>

namespace nimbril {

class NotchViewModel;

// The notch's view model as its keys see it. The window tells whether a text field holds the
// focus; the layout editor and the onboarding are set while they run in this notch.
class ViewKeyboardModel final : public NotchKeyboardModel {
public:
    ViewKeyboardModel(NotchViewModel& model, std::function<bool()> textFieldHasFocus);

    LayoutEditor* editor = nullptr;
    FirstRunKeys* onboarding = nullptr;
    // Announces a change the keys made to the editor; connected while the editor runs.
    Wired<void()> onEditorChange{"ViewKeyboardModel::onEditorChange"};

    bool isExpanded() const override;
    const NotchPanelState& panel() const override;
    void changePanel(const std::function<void(NotchPanelState&)>& change) override;
    bool armOrConfirm(const std::string& veskID, const std::string& actionKey) override;
    LayoutEditor* layoutEditor() override { return editor; }
    void editorChanged() override { onEditorChange(); }
    FirstRunKeys* firstRun() override { return onboarding; }
    bool textFieldHasFocus() const override { return m_textFieldHasFocus(); }
    void setModifiersHeld(bool option, bool command) override;

private:
    NotchViewModel& m_model;
    std::function<bool()> m_textFieldHasFocus;
};

}  // namespace nimbril
