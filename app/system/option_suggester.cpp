#include "app/system/option_suggester.h"

#include "app/base/text_trim.h"

#include <algorithm>

#include "app/model/text_words.h"

namespace nimbril {
std::string OptionSuggester::entry(std::string_view text) const {
    if (isList) {
        const auto comma = text.rfind(',');
        if (comma != std::string_view::npos) text = text.substr(comma + 1);
    }
    return std::string(trimmedWhiteSpace(text));
}

std::string OptionSuggester::replacingEntry(std::string_view text, std::string_view value) const {
    const auto comma = text.rfind(',');
    if (!isList || comma == std::string_view::npos) return std::string(value);
    std::string result(trimmedHorizontalSpace(text.substr(0, comma)));
    result += ", ";
    result += value;
    return result;
}

OptionSuggester::Suggestions OptionSuggester::merged(const Suggestions& first, const Suggestions& second) {
    Suggestions result = first;
    for (const auto& suggestion : second) {
        if (result.size() >= kMaxSuggestions) break;
        const bool known = std::any_of(result.begin(), result.end(),
                                       [&](const OptionSuggestion& taken) { return taken.value == suggestion.value; });
        if (!known) result.push_back(suggestion);
    }
    if (result.size() > kMaxSuggestions) result.resize(kMaxSuggestions);
    return result;
}

}  // namespace nimbril
