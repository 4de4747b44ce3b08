#include "app/render/layouts/clips/focus_sequence.h"

namespace nimbril {

void FocusSequence::start() { pass(0); }

void FocusSequence::pass(int index) {
    if (index == kPasses) {
        m_wait.schedule(kSettleWait, [this] { finish(); });
        return;
    }
    if (m_field.isFocused()) return pass(index + 1);
    m_wait.schedule(kPassWait, [this, index] {
        m_field.focus();
        pass(index + 1);
    });
}

void FocusSequence::finish() {
    m_field.moveCaretToEnd();
    m_field.markReady();
}

}  // namespace nimbril
