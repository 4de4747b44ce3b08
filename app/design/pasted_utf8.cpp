#include "app/design/pasted_utf8.h"

namespace nimbril {

PastedUtf8::Going::Going(QString text, std::shared_ptr<const std::string> utf8)
    : m_text(std::move(text)), m_utf8(std::move(utf8)), m_outer(current()) {
    current() = this;
}

PastedUtf8::Going::~Going() { current() = m_outer; }

const PastedUtf8::Going*& PastedUtf8::current() {
    static const Going* going = nullptr;
    return going;
}

std::shared_ptr<const std::string> PastedUtf8::of(const QString& text) {
    for (const Going* going = current(); going; going = going->m_outer) {
        // The same characters, not equal ones: only a QString that shares them is the paste's.
        if (!text.isEmpty() && text.constData() == going->m_text.constData() && text.size() == going->m_text.size())
            return going->m_utf8;
    }
    return nullptr;
}

}  // namespace nimbril
