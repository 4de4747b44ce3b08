#pragma once

#include <optional>
#include <string>
#include <string_view>

struct _XDisplay;

namespace nimbril {

// Reads X's COMPOUND_TEXT, a text in segments of several character sets, as UTF-8 through the X
// library's own converter. That converter names the text's type by an atom of a display, so it
// opens a connection of its own, on first use; one thread uses it.
class CompoundTextConverter {
public:
    // `display` as in DISPLAY; none for the environment's.
    explicit CompoundTextConverter(std::optional<std::string> display);
    ~CompoundTextConverter();
    CompoundTextConverter(const CompoundTextConverter&) = delete;
    CompoundTextConverter& operator=(const CompoundTextConverter&) = delete;

    // None where the converter cannot read it, or no display could be opened for it.
    std::optional<std::string> toUtf8(std::string_view compound);

private:
    std::optional<std::string> m_displayName;
    _XDisplay* m_display = nullptr;
    bool m_opened = false;
};

}  // namespace nimbril
