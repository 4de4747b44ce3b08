#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// One line offered while the person types an option: what is shown, and what goes into the
// option when it is picked. Lists tell suggestions apart by their value.
struct OptionSuggestion {
    std::string title;
    std::optional<std::string> detail;
    std::string value;

    friend bool operator==(const OptionSuggestion&, const OptionSuggestion&) = default;
};

// How an option field offers suggestions: at once from what is known here, and later from a
// search. Each call is independent and keeps no state between calls.
struct OptionSuggester {
    using Suggestions = std::vector<OptionSuggestion>;
    using Answer = std::function<void(Suggestions)>;

    static constexpr std::size_t kMaxSuggestions = 5;

    bool isList = false;  // a comma-separated list: only the entry being typed is suggested for
    std::string prompt;   // the hint shown in the empty field
    // Answers at once without blocking; may be called from any thread.
    std::function<Suggestions(const std::string& text)> instant;
    // Answers later, through `answer`, on the caller's thread; the caller may ignore an
    // answer it no longer wants. Null when the option has no search.
    std::function<void(const std::string& text, Answer answer)> more;

    // The entry being typed: for a list the last piece after a ",", else the whole text;
    // trimmed of white space and line breaks.
    std::string entry(std::string_view text) const;
    // The text with the entry being typed replaced by the picked value: "London, Tok" with
    // "Tokyo" gives "London, Tokyo". A single-value option becomes the value alone.
    std::string replacingEntry(std::string_view text, std::string_view value) const;
    // The first list, then the second's suggestions with new values, five at most.
    static Suggestions merged(const Suggestions& first, const Suggestions& second);
};

}  // namespace nimbril
