#include "app/notch/open_panel/field_focus_sequence.h"

namespace nimbril {

void FieldFocusSequence::start(Steps steps) {
    cancel();
    m_steps = std::move(steps);
    m_next = Next::focus;
    m_task.schedule(kFocusDelay, [this] { step(); });
}

void FieldFocusSequence::cancel() {
    m_task.cancel();
    while (isRunning()) step();
    m_task.cancel();
}

void FieldFocusSequence::step() {
    if (m_next == Next::focus) {
        m_next = Next::none;
        if (m_steps.focus) m_steps.focus();
        if (m_steps.wantsPending && m_steps.wantsPending()) {
            m_next = Next::pending;
            m_task.schedule(kPendingDelay, [this] { step(); });
        }
    } else if (m_next == Next::pending) {
        m_next = Next::none;
        if (m_steps.takePending) m_steps.takePending();
    }
}

}  // namespace nimbril
