#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "app/base/result.h"
#include "app/tools/tool_pair.h"

// Runs a regular expression in ICU's syntax over a text and reports each match with its groups.
// A pre-check names the common mistakes with their position first, a search that backtracks for
// more than a second is stopped, and at most 500 matches are kept. Any thread.
namespace nimbril::RegexTester {

inline constexpr std::size_t kKeptMatches = 500;

struct Flags {
    bool ignoreCase = false;
    bool multiline = false;
    bool dotAll = false;
    bool extended = false;  // white space and # comments in the pattern are ignored
    friend bool operator==(const Flags&, const Flags&) = default;
};

struct Group {
    std::string name;                 // "$2", or "<year>" for a named group
    std::optional<std::string> text;  // none when the group took no part in the match
    friend bool operator==(const Group&, const Group&) = default;
};

struct Match {
    ToolRange range;  // in UTF-16 code units of the text
    std::string text;
    std::vector<Group> groups;  // by group number from 1
    friend bool operator==(const Match&, const Match&) = default;
};

struct Matches {
    std::vector<Match> matches;  // in text order, at most kKeptMatches
    bool truncated = false;      // a further match was found and not kept
    friend bool operator==(const Matches&, const Matches&) = default;
};

struct Failure {
    std::string message;
    const std::string& description() const { return message; }
    friend bool operator==(const Failure&, const Failure&) = default;
};

// Every match of `pattern` (in the slash form or not) in `text`. `stopped`, when given, is asked
// now and then during a long search; when it answers true the search ends early with what it has.
Result<Matches, Failure> run(std::string_view pattern, Flags flags, std::string_view text,
                             const std::function<bool()>& stopped = {});

// "/\d+/gi" taken apart into its pattern and the flags it switches on; anything else unchanged.
std::pair<std::string, Flags> splitSlashes(std::string_view pattern, Flags flags);

// The first common mistake in the pattern, with its position counted in user-perceived
// characters from 1; none when it finds none.
std::optional<std::string> problem(std::string_view pattern);

// The named groups' names by group number.
std::map<int, std::string> groupNames(std::string_view pattern);

}  // namespace nimbril::RegexTester
