#include "app/sources/option_suggester.h"

#include <algorithm>

namespace nimbril {
namespace {

bool isSpaceOrBreak(char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; }

std::string_view trimmed(std::string_view text, bool (*strip)(char))
{
    while (!text.empty() && strip(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && strip(text.back()))
        text.remove_suffix(1);
    return text;
}

}  // namespace

std::string OptionSuggester::entry(std::string_view text) const
{
    if (isList) {
        const auto comma = text.rfind(',');
        if (comma != std::string_view::npos)
            text = text.substr(comma + 1);
    }
    return std::string(trimmed(text, isSpaceOrBreak));
}

std::string OptionSuggester::replacingEntry(std::string_view text, std::string_view value) const
{
    const auto comma = text.rfind(',');
    if (!isList || comma == std::string_view::npos)
        return std::string(value);
    std::string result(trimmed(text.substr(0, comma), [](char c) { return c == ' '; }));
    result += ", ";
    result += value;
    return result;
}

OptionSuggester::Suggestions OptionSuggester::merged(const Suggestions& first, const Suggestions& second)
{
    Suggestions result = first;
    for (const auto& suggestion : second) {
        if (result.size() >= kMaxSuggestions)
            break;
        const bool known = std::any_of(result.begin(), result.end(),
                                       [&](const OptionSuggestion& taken) { return taken.value == suggestion.value; });
        if (!known)
            result.push_back(suggestion);
    }
    if (result.size() > kMaxSuggestions)
        result.resize(kMaxSuggestions);
    return result;
}

}  // namespace nimbril
