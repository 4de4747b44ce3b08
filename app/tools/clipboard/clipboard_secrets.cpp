#include "app/tools/clipboard/clipboard_secrets.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <regex>
#include <string>
#include <vector>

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
    std::regex regex;
    std::vector<std::string_view> anchors;
};

const std::vector<SecretPattern>& patterns() {
    constexpr auto plain = std::regex::ECMAScript | std::regex::optimize;
    constexpr auto anyCase = plain | std::regex::icase;
    static const std::vector<std::string_view> kSecretNames{"secret",     "token",      "password",  "passwd",
                                                            "pwd",        "api_key",    "apikey",    "private_key",
                                                            "privatekey", "access_key", "accesskey", "credential"};
    // Every repetition has an upper bound: the library's matcher recurses once per repeated
    // character, so an open-ended one over a long copy would run the stack out. A search only
    // needs a match to exist, so "at least n" is written as "exactly n".
    static const std::vector<SecretPattern> table{
        {std::regex(R"re(\b[spr]k_(live|test)_[A-Za-z0-9]{10})re", plain), {"k_live_", "k_test_"}},
        {std::regex(R"re(\bwhsec_[A-Za-z0-9]{16})re", plain), {"whsec_"}},
        {std::regex(R"re(\bgh[pousr]_[A-Za-z0-9]{20})re", plain), {"ghp_", "gho_", "ghu_", "ghs_", "ghr_"}},
        {std::regex(R"re(\bgithub_pat_[A-Za-z0-9_]{20})re", plain), {"github_pat_"}},
        {std::regex(R"re(\bglpat-[A-Za-z0-9_\-]{20})re", plain), {"glpat-"}},
        {std::regex(R"re(\bxox[abprs]-[A-Za-z0-9\-]{10})re", plain), {"xox"}},
        {std::regex(R"re(\b(AKIA|ASIA)[A-Z0-9]{16}\b)re", plain), {"akia", "asia"}},
        {std::regex(R"re(\bAIza[A-Za-z0-9_\-]{35})re", plain), {"aiza"}},
        {std::regex(R"re(\bsk-[A-Za-z0-9_\-]{20})re", plain), {"sk-"}},
        {std::regex(R"re(\bnpm_[A-Za-z0-9]{36})re", plain), {"npm_"}},
        {std::regex(R"re(\bpypi-[A-Za-z0-9_\-]{50})re", plain), {"pypi-"}},
        {std::regex(R"re(\bSG\.[A-Za-z0-9_\-]{16,256}\.[A-Za-z0-9_\-]{16})re", plain), {"sg."}},
        {std::regex(R"re(\bshp(at|ca|pa)_[0-9a-fA-F]{32})re", plain), {"shpat_", "shpca_", "shppa_"}},
        {std::regex(R"re(\bdop_v1_[0-9a-f]{64})re", plain), {"dop_v1_"}},
        {std::regex(R"re(\bhf_[A-Za-z0-9]{30})re", plain), {"hf_"}},
        // A name with one of the words anywhere in it: the name's start needs no matching.
        {std::regex(R"re((SECRET|TOKEN|PASSWORD|PASSWD|PWD|API_KEY|APIKEY|PRIVATE_KEY|)re"
                    R"re(PRIVATEKEY|ACCESS_KEY|ACCESSKEY|CREDENTIALS?)[A-Za-z0-9_]{0,64}\s{0,16}[=:]\s{0,16}["']?)re"
                    R"re([^\s"']{4})re",
                    anyCase),
         kSecretNames},
        {std::regex(R"re("[A-Za-z_]{0,64}(password|secret|token|api_key|apikey|private_key|privatekey|client_secret|)re"
                    R"re(clientsecret)"\s{0,16}:\s{0,16}"[^"]{4})re",
                    anyCase),
         kSecretNames},
        {std::regex(R"re(\bauthorization\s{0,16}:\s{0,16}\S)re", anyCase), {"authorization"}},
        {std::regex(R"re(\bbearer\s{1,16}[A-Za-z0-9._~+/\-]{16})re", anyCase), {"bearer"}},
    };
    return table;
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
    for (const SecretPattern& pattern : patterns()) {
        const bool anchored = std::any_of(pattern.anchors.begin(), pattern.anchors.end(), [&](std::string_view anchor) {
            return lower.find(anchor) != std::string::npos;
        });
        if (anchored && std::regex_search(searched, pattern.regex)) return true;
    }
    return looksLikeRandomToken(text);
}

bool looksLikeRandomToken(std::string_view text) {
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
