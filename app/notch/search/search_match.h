#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// How well a typed query matches one thing described by its names, its labels and other text.
namespace SearchMatch {

// The match tier: 3 when a name begins with the first query word and every word begins a name
// word, 2 when every word begins a name word, 1 when some word was found only among the labels
// (two characters or more) or the other text (three or more); none when a word begins no word it
// may reach; 0 for a query without words. Words begin words character by character (grapheme
// clusters, canonical equivalents alike, nothing folded beyond lower case); field words are runs
// of letters and numbers. Pure: no cache, every call reads its arguments afresh.
std::optional<int> score(std::string_view query, const std::vector<std::string>& names,
                         const std::vector<std::string>& labels, const std::vector<std::string>& others);

// A query read once for the many things one search scores: lower-cased and cut into its words.
class PreparedQuery {
public:
    explicit PreparedQuery(std::string_view query);
    PreparedQuery(const PreparedQuery&) = delete;
    PreparedQuery& operator=(const PreparedQuery&) = delete;

    struct Word {
        std::string text;
        std::vector<std::string_view> characters;  // grapheme clusters of `text`
    };
    const std::vector<Word>& words() const { return m_words; }
    // Every word is ASCII.
    bool ascii() const { return m_ascii; }

private:
    std::vector<Word> m_words;  // sized once: the characters point into the texts
    bool m_ascii = true;
};

// The same tier as above, for a query read once.
std::optional<int> score(const PreparedQuery& query, const std::vector<std::string>& names,
                         const std::vector<std::string>& labels, const std::vector<std::string>& others);

}  // namespace SearchMatch

}  // namespace nimbril
