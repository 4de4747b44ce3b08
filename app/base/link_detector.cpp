#include "app/base/link_detector.h"

#include "app/base/text_trim.h"
#include "app/base/utf8.h"

#include <algorithm>
#include <iterator>
#include <optional>

namespace nimbril {
namespace {

bool isLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isAlphanumeric(char c) { return isLetter(c) || isDigit(c); }
bool isSchemeCharacter(char c) { return isAlphanumeric(c) || c == '+' || c == '-' || c == '.'; }

// A link does not begin right after one of these: it would be the tail of a word, an e-mail
// address or a path.
bool joinsWord(char c) { return isSchemeCharacter(c) || c == '@' || c == '_' || c == '/'; }

// Quotes, brackets and full stops of other scripts: text around a link, never part of it.
bool isForeignPunctuation(char32_t c) {
    static constexpr char32_t kMarks[] = {0x00AB, 0x00BB, 0x2018, 0x2019, 0x201C, 0x201D, 0x2039, 0x203A, 0x3001,
                                          0x3002, 0x3008, 0x3009, 0x300A, 0x300B, 0x300C, 0x300D, 0x300E, 0x300F,
                                          0x3010, 0x3011, 0xFF08, 0xFF09, 0xFF0C, 0xFF1A, 0xFF1B};
    return std::find(std::begin(kMarks), std::end(kMarks), c) != std::end(kMarks);
}

bool endsLink(char32_t c) {
    if (c == kInvalidCodePoint || c < 0x20 || c == 0x7F || isWhiteSpace(c) || isForeignPunctuation(c)) return true;
    return c == '<' || c == '>' || c == '"' || c == '`';
}

bool isTrailingPunctuation(char c) { return std::string_view(".,:;!?'*").find(c) != std::string_view::npos; }

// Where the body of "scheme://body" starts, for a scheme starting at `start`.
std::optional<std::size_t> schemeBody(std::string_view text, std::size_t start) {
    if (!isLetter(text[start])) return std::nullopt;
    std::size_t i = start;
    while (i < text.size() && isSchemeCharacter(text[i])) ++i;
    if (text.substr(i, 3) != "://") return std::nullopt;
    return i + 3;
}

// Where the path of a bare web address starting at `start` begins: after labels of letters,
// digits and hyphens joined by dots, the last of two or more letters, and an optional port.
std::optional<std::size_t> barePath(std::string_view text, std::size_t start) {
    std::size_t i = start;
    int labels = 0;
    bool lastIsName = false;
    while (true) {
        const std::size_t labelStart = i;
        bool lettersOnly = true;
        while (i < text.size() && (isAlphanumeric(text[i]) || text[i] == '-')) {
            lettersOnly = lettersOnly && isLetter(text[i]);
            ++i;
        }
        const std::string_view label = text.substr(labelStart, i - labelStart);
        if (label.empty() || label.front() == '-' || label.back() == '-') return std::nullopt;
        ++labels;
        lastIsName = lettersOnly && label.size() >= 2;
        if (i + 1 < text.size() && text[i] == '.' && isAlphanumeric(text[i + 1])) {
            ++i;
            continue;
        }
        break;
    }
    if (labels < 2 || !lastIsName) return std::nullopt;
    if (i < text.size() && text[i] == ':') {
        const std::size_t portStart = ++i;
        while (i < text.size() && isDigit(text[i])) ++i;
        if (i == portStart) return std::nullopt;
    }
    if (i >= text.size() || text[i] != '/') return std::nullopt;
    return i;
}

// The end of a link starting at `start`: before the first character that ends it, less
// trailing punctuation and closing brackets that the link did not open.
std::size_t linkEnd(std::string_view text, std::size_t start) {
    int open[3] = {0, 0, 0};
    constexpr std::string_view kOpening = "([{";
    constexpr std::string_view kClosing = ")]}";
    std::size_t end = start;
    while (end < text.size()) {
        std::size_t next = end;
        if (endsLink(decodeUtf8(text, next))) break;
        if (const auto k = kOpening.find(text[end]); k != kOpening.npos) ++open[k];
        if (const auto k = kClosing.find(text[end]); k != kClosing.npos) --open[k];
        end = next;
    }
    while (end > start) {
        const char last = text[end - 1];
        const auto k = kClosing.find(last);
        if (k != kClosing.npos && open[k] < 0) {
            ++open[k];
        } else if (!isTrailingPunctuation(last)) {
            break;
        }
        --end;
    }
    return end;
}

}  // namespace

std::vector<DetectedLink> detectLinks(std::string_view text) {
    std::vector<DetectedLink> links;
    std::size_t i = 0;
    while (i < text.size()) {
        const bool afterAscii = i == 0 || static_cast<unsigned char>(text[i - 1]) < 0x80;
        const bool boundary = i == 0 || !joinsWord(text[i - 1]);
        if (boundary && isAlphanumeric(text[i])) {
            if (const auto body = schemeBody(text, i)) {
                const std::size_t end = linkEnd(text, i);
                if (end > *body) {
                    links.push_back({i, end - i, std::string(text.substr(i, end - i))});
                    i = end;
                    continue;
                }
            } else if (afterAscii && barePath(text, i)) {
                // Bare addresses after other scripts' letters would be the tail of a word.
                const std::size_t end = linkEnd(text, i);
                links.push_back({i, end - i, "http://" + std::string(text.substr(i, end - i))});
                i = end;
                continue;
            }
        }
        ++i;
    }
    return links;
}

}  // namespace nimbril
