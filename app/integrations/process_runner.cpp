#include "app/integrations/process_runner.h"

#include "app/integrations/agent_config_files.h"

namespace nimbril {

namespace {

// Replaces every byte that does not start a valid UTF-8 sequence with U+FFFD.
std::string withValidUtf8(const std::string& text) {
    if (isValidUtf8(text)) return text;
    std::string out;
    std::size_t i = 0;
    while (i < text.size()) {
        bool taken = false;
        for (std::size_t length = 1; length <= 4 && i + length <= text.size(); ++length) {
            if (isValidUtf8(std::string_view(text).substr(i, length))) {
                out.append(text, i, length);
                i += length;
                taken = true;
                break;
            }
        }
        if (!taken) {
            out += "\xEF\xBF\xBD";
            ++i;
        }
    }
    return out;
}

}  // namespace

std::string trimmedOutput(const std::string& output) {
    const std::string text = withValidUtf8(output);
    constexpr std::string_view kSpace = " \t\r\n\v\f";
    auto first = text.find_first_not_of(kSpace);
    if (first == std::string::npos) return {};
    return text.substr(first, text.find_last_not_of(kSpace) - first + 1);
}

}  // namespace nimbril
