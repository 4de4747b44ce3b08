#include "app/onboarding/first_run/keycap_labels.h"

#include <array>

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 4> kModifiers = {"Super", "Ctrl", "Alt", "Shift"};

// The length of the UTF-8 sequence starting at `text[at]`, or 0 when it is not a whole one.
std::size_t sequenceLength(std::string_view text, std::size_t at) {
    const auto lead = static_cast<unsigned char>(text[at]);
    const std::size_t length = lead < 0x80           ? 1
                               : (lead >> 5) == 0x6  ? 2
                               : (lead >> 4) == 0xE  ? 3
                               : (lead >> 3) == 0x1E ? 4
                                                     : 0;
    if (length == 0 || at + length > text.size()) return 0;
    for (std::size_t i = 1; i < length; ++i)
        if ((static_cast<unsigned char>(text[at + i]) & 0xC0) != 0x80) return 0;
    return length;
}

}  // namespace

std::vector<std::string> keycapLabels(std::string_view text) {
    std::vector<std::string> caps;
    // Modifier names lead, each followed by "+", as long as a key's name remains after them.
    for (bool found = true; found;) {
        found = false;
        for (std::string_view name : kModifiers) {
            if (text.size() > name.size() + 1 && text.starts_with(name) && text[name.size()] == '+') {
                caps.emplace_back(name);
                text.remove_prefix(name.size() + 1);
                found = true;
                break;
            }
        }
    }
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t length = sequenceLength(text, at);
        if (length == 0) {
            caps.emplace_back("\xEF\xBF\xBD");
            ++at;
        } else {
            caps.emplace_back(text.substr(at, length));
            at += length;
        }
    }
    return caps;
}

}  // namespace nimbril
