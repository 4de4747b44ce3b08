#include "app/tools/clipboard/clipboard_secrets.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <unicode/regex.h>
#include <unicode/unistr.h>

#include "app/base/ascii.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/tools/clipboard/clipboard_detection.h"

namespace nimbril::ClipboardSecrets {
namespace {

// Only this much of a text is searched for the patterns.
constexpr std::size_t kSearchedCharacters = 20'000;

// A pattern with the lower-case words one of which any match must contain: a cheap search for
// them first spares the regular expression on most texts.
struct SecretPattern {
    std::unique_ptr<icu::RegexPattern> regex;
    std::vector<std::string_view> anchors;
};

std::unique_ptr<icu::RegexPattern> compiledSecret(const char* source, bool anyCase) {
    UErrorCode status = U_ZERO_ERROR;
    UParseError where;
    std::unique_ptr<icu::RegexPattern> pattern(icu::RegexPattern::compile(
        icu::UnicodeString::fromUTF8(source), anyCase ? UREGEX_CASE_INSENSITIVE : 0, where, status));
    return U_SUCCESS(status) ? std::move(pattern) : nullptr;
}

// ICU's matcher keeps its backtracking on the heap, so a long copy cannot run the stack out.
// Compiled once; a compiled pattern is shared by every thread, each search has its own matcher.
const std::vector<SecretPattern>& patterns() {
    static const std::vector<std::string_view> kSecretNames{"secret",     "token",      "password",  "passwd",
                                                            "pwd",        "api_key",    "apikey",    "private_key",
                                                            "privatekey", "access_key", "accesskey", "credential"};
    // A search only needs a match to exist, so "at least n" is written as "exactly n": no
    // repetition runs on over the rest of a long token. The setting's name is found by a
    // look-ahead and then taken whole without giving back, so a name that repeats a secret word
    // many times is still read once.
    static const std::vector<SecretPattern> table = [] {
        std::vector<SecretPattern> rows;
        const auto add = [&rows](const char* source, bool anyCase, std::vector<std::string_view> anchors) {
            rows.push_back({compiledSecret(source, anyCase), std::move(anchors)});
        };
        add(R"re(\b[spr]k_(live|test)_[A-Za-z0-9]{10})re", false, {"k_live_", "k_test_"});
        add(R"re(\bwhsec_[A-Za-z0-9]{16})re", false, {"whsec_"});
        add(R"re(\bgh[pousr]_[A-Za-z0-9]{20})re", false, {"ghp_", "gho_", "ghu_", "ghs_", "ghr_"});
        add(R"re(\bgithub_pat_[A-Za-z0-9_]{20})re", false, {"github_pat_"});
        add(R"re(\bglpat-[A-Za-z0-9_\-]{20})re", false, {"glpat-"});
        add(R"re(\bxox[abprs]-[A-Za-z0-9\-]{10})re", false, {"xox"});
        add(R"re(\b(AKIA|ASIA)[A-Z0-9]{16}\b)re", false, {"akia", "asia"});
        add(R"re(\bAIza[A-Za-z0-9_\-]{35})re", false, {"aiza"});
        add(R"re(\bsk-[A-Za-z0-9_\-]{20})re", false, {"sk-"});
        add(R"re(\bnpm_[A-Za-z0-9]{36})re", false, {"npm_"});
        add(R"re(\bpypi-[A-Za-z0-9_\-]{50})re", false, {"pypi-"});
        add(R"re(\bSG\.[A-Za-z0-9_\-]{16}[A-Za-z0-9_\-]*+\.[A-Za-z0-9_\-]{16})re", false, {"sg."});
        add(R"re(\bshp(at|ca|pa)_[0-9a-fA-F]{32})re", false, {"shpat_", "shpca_", "shppa_"});
        add(R"re(\bdop_v1_[0-9a-f]{64})re", false, {"dop_v1_"});
        add(R"re(\bhf_[A-Za-z0-9]{30})re", false, {"hf_"});
        add(R"re(\b(?=[A-Za-z0-9_]*?(SECRET|TOKEN|PASSWORD|PASSWD|PWD|API_KEY|APIKEY|PRIVATE_KEY|PRIVATEKEY|)re"
            R"re(ACCESS_KEY|ACCESSKEY|CREDENTIAL))[A-Za-z0-9_]++\s*+[=:]\s*+["']?[^\s"']{4})re",
            true, kSecretNames);
        add(R"re("[A-Za-z_]*(password|secret|token|api_key|apikey|private_key|privatekey|client_secret|)re"
            R"re(clientsecret)"\s*+:\s*+"[^"]{4})re",
            true, kSecretNames);
        add(R"re(\bauthorization\s*+:\s*+\S)re", true, {"authorization"});
        add(R"re(\bbearer\s++[A-Za-z0-9._~+/\-]{16})re", true, {"bearer"});
        return rows;
    }();
    return table;
}

// The patterns are written to run in one pass, and the text is cut to 20,000 characters; still, a
// search of a copy made to be slow ends at a time limit and then counts as finding nothing.
constexpr std::int32_t kSearchTimeLimit = 200;  // ICU's steps, about milliseconds

bool secretFound(const icu::RegexPattern& pattern, const icu::UnicodeString& text) {
    UErrorCode status = U_ZERO_ERROR;
    std::unique_ptr<icu::RegexMatcher> matcher(pattern.matcher(text, status));
    if (U_FAILURE(status)) return false;
    matcher->setTimeLimit(kSearchTimeLimit, status);
    const bool match = matcher->find(0, status);
    return U_SUCCESS(status) && match;
}

bool isAsciiDigit(char32_t c) { return c >= '0' && c <= '9'; }

bool isSpace(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }
bool isAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool isSchemeCharacter(char c) {
    return isAsciiLetter(c) || (c >= '0' && c <= '9') || c == '+' || c == '.' || c == '-';
}

// An address with a user and a password before its host ("scheme://user:password@"), scanned by
// hand: the user and password may be as long as the copy.
bool hasPasswordInAddress(std::string_view text) {
    for (std::size_t mark = text.find("://"); mark != std::string_view::npos; mark = text.find("://", mark + 1)) {
        bool scheme = false;
        for (std::size_t i = mark; i > 0 && isSchemeCharacter(text[i - 1]); --i)
            scheme = scheme || isAsciiLetter(text[i - 1]);
        if (!scheme) continue;
        std::size_t pos = mark + 3;
        const std::size_t userStart = pos;
        while (pos < text.size() && text[pos] != '/' && text[pos] != ':' && text[pos] != '@' && !isSpace(text[pos]))
            ++pos;
        if (pos == userStart || pos == text.size() || text[pos] != ':') continue;
        const std::size_t passwordStart = ++pos;
        while (pos < text.size() && text[pos] != '/' && text[pos] != '@' && !isSpace(text[pos])) ++pos;
        if (pos > passwordStart && pos < text.size() && text[pos] == '@') return true;
    }
    return false;
}
bool isLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || c >= 0x80; }

}  // namespace

bool looksSecret(std::string_view text) {
    text = trimmedWhiteSpace(text);
    if (text.empty()) return false;
    if (text.find("-----BEGIN") != std::string_view::npos && text.find("PRIVATE KEY") != std::string_view::npos)
        return true;
    const std::string searched(codePointPrefix(text, kSearchedCharacters));
    if (hasPasswordInAddress(searched)) return true;
    const std::string lower = asciiLowercased(searched);
    std::optional<icu::UnicodeString> wide;
    for (const SecretPattern& pattern : patterns()) {
        const bool anchored = std::any_of(pattern.anchors.begin(), pattern.anchors.end(), [&](std::string_view anchor) {
            return lower.find(anchor) != std::string::npos;
        });
        if (!anchored || !pattern.regex) continue;
        if (!wide) wide = icu::UnicodeString::fromUTF8(searched);
        if (secretFound(*pattern.regex, *wide)) return true;
    }
    return looksLikeRandomToken(text);
}

bool looksLikeRandomToken(std::string_view text) {
    // More bytes than 512 characters can take: not counted at all.
    if (text.size() > 4 * 512) return false;
    const std::size_t length = codePointCount(text);
    if (length < 12 || length > 512) return false;
    bool lower = false, upper = false, digit = false, other = false, space = false;
    for (std::size_t pos = 0; pos < text.size();) {
        const char32_t c = decodeUtf8(text, pos);
        space = space || isWhiteSpace(c);
        lower = lower || (c >= 'a' && c <= 'z');
        upper = upper || (c >= 'A' && c <= 'Z');
        digit = digit || isAsciiDigit(c);
        other = other || (!isLetter(c) && !isAsciiDigit(c));
        // Letters beyond ASCII have no case to go by here; they count as lower case.
        lower = lower || c >= 0x80;
    }
    if (space) return false;
    const auto kind = ClipboardDetection::detect(text);
    if (kind && *kind != ClipboardKind::Base64) return false;
    if (text.find("://") != std::string_view::npos || text.find('@') != std::string_view::npos) return false;
    if (text.starts_with('/') || text.starts_with('~') || text.starts_with('#')) return false;
    if (ClipboardDetection::isUUID(text)) return false;
    const auto isHex = [](char c) { return std::isxdigit(static_cast<unsigned char>(c)) != 0; };
    if (std::all_of(text.begin(), text.end(), isHex)) return false;
    if (!lower && !upper && !other) return false;
    if (text.find('.') != std::string_view::npos && !digit) return false;
    const int classes = int(lower) + int(upper) + int(digit) + int(other);
    const double bits = entropy(text);
    if (classes >= 3) return bits >= 3.0;
    if (classes == 2) return digit && length >= 24 && bits >= 3.5;
    return false;
}

double entropy(std::string_view text) {
    std::map<char32_t, std::size_t> counts;
    std::size_t total = 0;
    for (std::size_t pos = 0; pos < text.size(); ++total) ++counts[decodeUtf8(text, pos)];
    double bits = 0;
    for (const auto& [character, count] : counts) {
        const double share = static_cast<double>(count) / static_cast<double>(total);
        bits -= share * std::log2(share);
    }
    return bits;
}

}  // namespace nimbril::ClipboardSecrets
