#pragma once

#include <cstddef>
#include <memory>
#include <string>
#include <string_view>

namespace nimbril {

// The UTF-8 text of a form's text value: never changed once made, and held once by all its copies.
// A form's values are copied on every edit, run and redraw, and a pasted text may run to tens of
// megabytes, which the main thread must not copy each time.
class ToolText {
public:
    ToolText() = default;
    ToolText(std::string text)
        : m_bytes(text.empty() ? nullptr : std::make_shared<const std::string>(std::move(text))) {}
    ToolText(const char* text) : ToolText(std::string(text)) {}
    // Takes a text made elsewhere (another thread's) without copying it.
    explicit ToolText(std::shared_ptr<const std::string> bytes) : m_bytes(std::move(bytes)) {
        if (m_bytes && m_bytes->empty()) m_bytes.reset();
    }

    const std::string& str() const { return m_bytes ? *m_bytes : none(); }
    operator const std::string&() const { return str(); }
    operator std::string_view() const { return str(); }
    std::size_t size() const { return str().size(); }
    bool empty() const { return !m_bytes; }
    const char* data() const { return str().data(); }

    // Whether the two are one text held once: what was made of one (its characters for a view) is
    // still right for the other.
    bool isSameAs(const ToolText& other) const { return m_bytes == other.m_bytes; }
    friend bool operator==(const ToolText& a, const ToolText& b) { return a.isSameAs(b) || a.str() == b.str(); }

private:
    static const std::string& none() {
        static const std::string nothing;
        return nothing;
    }

    std::shared_ptr<const std::string> m_bytes;
};

}  // namespace nimbril
