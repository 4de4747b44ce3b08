#include "app/notch/search/search_match.h"

#include "app/base/ascii.h"
#include "app/base/utf8.h"
#include "app/model/text_words.h"
#include "app/model/unicode_text.h"

#include <unicode/uchar.h>

namespace nimbril {
namespace {

// A text as its characters: lower-cased, composed, cut into grapheme clusters.
using Characters = std::vector<std::string_view>;

using Prepared = SearchMatch::PreparedQuery::Word;

void prepare(std::string_view raw, Prepared& into) {
    into.characters.clear();
    if (isAscii(raw)) {
        // Every byte is a character, but for CR LF: no break iterator or normaliser needed.
        into.text = asciiLowercased(raw);
        const std::string_view text = into.text;
        into.characters.reserve(text.size());
        for (std::size_t i = 0; i < text.size(); ++i) {
            const std::size_t length = text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n' ? 2 : 1;
            into.characters.push_back(text.substr(i, length));
            i += length - 1;
        }
        return;
    }
    into.text = canonicallyComposed(lowercased(raw));
    forEachCharacter(into.text, [&](std::string_view cluster) { into.characters.push_back(cluster); });
}

bool isWordCharacter(std::string_view cluster) {
    const unsigned char lead = static_cast<unsigned char>(cluster.front());
    if (lead < 0x80)
        return (lead >= '0' && lead <= '9') || (lead >= 'a' && lead <= 'z') || (lead >= 'A' && lead <= 'Z');
    std::size_t next = 0;
    const char32_t first = decodeUtf8(cluster, next);
    if (first == kInvalidCodePoint) return false;
    return (U_GET_GC_MASK(static_cast<UChar32>(first)) & (U_GC_L_MASK | U_GC_N_MASK)) != 0;
}

// The field words of every string of a group, each a run of characters.
struct Group {
    std::vector<Prepared> texts;
    std::vector<std::pair<const std::string_view*, std::size_t>> words;  // first character, count

    Group(const Group&) = delete;
    Group& operator=(const Group&) = delete;
    // The words point into `texts`, which is sized once and never moves.
    explicit Group(const std::vector<std::string>& strings) : texts(strings.size()) {
        for (std::size_t i = 0; i < strings.size(); ++i) {
            prepare(strings[i], texts[i]);
            const Characters& chars = texts[i].characters;
            std::size_t start = 0;
            for (std::size_t j = 0; j <= chars.size(); ++j) {
                if (j < chars.size() && isWordCharacter(chars[j])) continue;
                if (j > start) words.emplace_back(chars.data() + start, j - start);
                start = j + 1;
            }
        }
    }
};

bool begins(const std::string_view* field, std::size_t fieldCount, const Characters& word) {
    if (word.size() > fieldCount) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (field[i] != word[i]) return false;
    return true;
}

bool someWordBegins(const Group& group, const Characters& word) {
    for (const auto& [first, count] : group.words)
        if (begins(first, count, word)) return true;
    return false;
}

bool isAsciiWordByte(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

bool allAscii(const std::vector<std::string>& texts) {
    for (const std::string& text : texts)
        if (!isAscii(text)) return false;
    return true;
}

// `text` lower-cased begins with `word`, for ASCII text and a lower-case ASCII word: each byte is
// a character then (a CR LF pair matches no query word, which holds no white space).
bool asciiBegins(std::string_view text, std::string_view word) {
    if (word.size() > text.size()) return false;
    for (std::size_t i = 0; i < word.size(); ++i)
        if (asciiLower(text[i]) != word[i]) return false;
    return true;
}

// Some word of the ASCII texts, lower-cased, begins with the lower-case ASCII word, read in place.
bool asciiSomeWordBegins(const std::vector<std::string>& texts, std::string_view word) {
    for (const std::string& text : texts) {
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (!isAsciiWordByte(text[i]) || (i > 0 && isAsciiWordByte(text[i - 1]))) continue;
            std::size_t j = 0;
            while (j < word.size() && i + j < text.size() && isAsciiWordByte(text[i + j]) &&
                   asciiLower(text[i + j]) == word[j])
                ++j;
            if (j == word.size()) return true;
        }
    }
    return false;
}

// The tier for an ASCII query over ASCII fields, with nothing copied or cut up.
std::optional<int> asciiScore(const std::vector<Prepared>& words, const std::vector<std::string>& names,
                              const std::vector<std::string>& labels, const std::vector<std::string>& others) {
    int tier = 2;
    for (const std::string& name : names) {
        if (asciiBegins(name, words.front().text)) {
            tier = 3;
            break;
        }
    }
    for (const Prepared& word : words) {
        if (asciiSomeWordBegins(names, word.text)) continue;
        const std::size_t length = word.text.size();
        if (length >= 2 && asciiSomeWordBegins(labels, word.text)) {
            tier = 1;
            continue;
        }
        if (length >= 3 && asciiSomeWordBegins(others, word.text)) {
            tier = 1;
            continue;
        }
        return std::nullopt;
    }
    return tier;
}

}  // namespace

SearchMatch::PreparedQuery::PreparedQuery(std::string_view query) {
    const std::vector<std::string> pieces = whitespaceSeparatedWords(lowercased(query));
    m_words.resize(pieces.size());
    for (std::size_t i = 0; i < pieces.size(); ++i) {
        prepare(pieces[i], m_words[i]);
        m_ascii = m_ascii && isAscii(pieces[i]);
    }
}

std::optional<int> SearchMatch::score(std::string_view query, const std::vector<std::string>& names,
                                      const std::vector<std::string>& labels, const std::vector<std::string>& others) {
    return score(PreparedQuery(query), names, labels, others);
}

std::optional<int> SearchMatch::score(const PreparedQuery& query, const std::vector<std::string>& names,
                                      const std::vector<std::string>& labels, const std::vector<std::string>& others) {
    const std::vector<Prepared>& words = query.words();
    if (words.empty()) return 0;
    if (query.ascii() && allAscii(names) && allAscii(labels) && allAscii(others))
        return asciiScore(words, names, labels, others);

    const Group nameWords(names);
    int tier = 2;
    for (const Prepared& name : nameWords.texts) {
        if (begins(name.characters.data(), name.characters.size(), words.front().characters)) {
            tier = 3;
            break;
        }
    }
    std::optional<Group> labelWords, otherWords;  // cut only when a word gets that far
    for (const Prepared& word : words) {
        if (someWordBegins(nameWords, word.characters)) continue;
        const std::size_t length = word.characters.size();
        if (length >= 2) {
            if (!labelWords) labelWords.emplace(labels);
            if (someWordBegins(*labelWords, word.characters)) {
                tier = 1;
                continue;
            }
        }
        if (length >= 3) {
            if (!otherWords) otherWords.emplace(others);
            if (someWordBegins(*otherWords, word.characters)) {
                tier = 1;
                continue;
            }
        }
        return std::nullopt;
    }
    return tier;
}

}  // namespace nimbril
