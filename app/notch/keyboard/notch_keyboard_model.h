#pragma once

#include "app/notch/edit/layout_editor.h"
#include "app/notch/first_run_keys.h"
#include "app/notch/notch_panel_state.h"

#include <functional>
#include <string>

namespace nimbril {

// The notch's state as its keys read and change it; the notch's view model implements it in
// the application.
class NotchKeyboardModel {
public:
    virtual ~NotchKeyboardModel() = default;

    virtual bool isExpanded() const = 0;
    virtual const NotchPanelState& panel() const = 0;
    // Applies a change to the open panel's state; observers hear only of what differs.
    virtual void changePanel(const std::function<void(NotchPanelState&)>& change) = 0;
    // The two-step confirmation with its 1.5 s disarm: true when `actionKey` of the card was
    // armed and is now confirmed.
    virtual bool armOrConfirm(const std::string& veskID, const std::string& actionKey) = 0;
    // None unless the layout editor runs in this notch.
    virtual LayoutEditor* layoutEditor() = 0;
    // The keys changed the layout editor: its observers are told.
    virtual void editorChanged() {}
    // None unless the onboarding plays in this notch.
    virtual FirstRunKeys* firstRun() = 0;
    // A text field of the notch has the keyboard focus.
    virtual bool textFieldHasFocus() const = 0;
    // Written only when a value changes.
    virtual void setModifiersHeld(bool option, bool command) = 0;
};

}  // namespace nimbril
