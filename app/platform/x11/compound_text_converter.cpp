#include "app/platform/x11/compound_text_converter.h"

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <limits>
#include <utility>

namespace nimbril {

CompoundTextConverter::CompoundTextConverter(std::optional<std::string> display) : m_displayName(std::move(display)) {}

CompoundTextConverter::~CompoundTextConverter() {
    if (m_display) XCloseDisplay(m_display);
}

std::optional<std::string> CompoundTextConverter::toUtf8(std::string_view compound) {
    if (!m_opened) {
        m_opened = true;
        m_display = XOpenDisplay(m_displayName ? m_displayName->c_str() : nullptr);
    }
    if (!m_display || compound.size() > std::size_t(std::numeric_limits<int>::max())) return std::nullopt;
    if (compound.empty()) return std::string();
    XTextProperty property{};
    property.value = reinterpret_cast<unsigned char*>(const_cast<char*>(compound.data()));
    property.encoding = XInternAtom(m_display, "COMPOUND_TEXT", False);
    property.format = 8;
    property.nitems = compound.size();
    char** list = nullptr;
    int count = 0;
    // A positive answer counts the characters UTF-8 has no place for, which come as the
    // converter's stand-in; a negative one is a failure.
    const int unconverted = Xutf8TextPropertyToTextList(m_display, &property, &list, &count);
    if (unconverted < 0) return std::nullopt;
    std::string text;
    // A NUL parts a list of texts; a paste takes them as lines.
    for (int i = 0; i < count; ++i) {
        if (i > 0) text += '\n';
        text += list[i];
    }
    if (list) XFreeStringList(list);
    return text;
}

}  // namespace nimbril
