#include "app/tools/http/curl_command.h"

#include <algorithm>
#include <set>

#include "app/base/base64.h"
#include "app/base/percent_encoding.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/model/unicode_text.h"

namespace nimbril::CurlCommand {
namespace {

// Options whose value only steers the program: skipped with their value.
const std::set<std::string_view>& skippedWithValue() {
    static const std::set<std::string_view> options = {
        "-o",
        "--output",
        "-m",
        "--max-time",
        "--connect-timeout",
        "-w",
        "--write-out",
        "-x",
        "--proxy",
        "--retry",
        "--retry-delay",
        "--retry-max-time",
        "-c",
        "--cookie-jar",
        "--cacert",
        "--capath",
        "--cert",
        "-E",
        "--key",
        "--key-type",
        "--cert-type",
        "-r",
        "--range",
        "--resolve",
        "--limit-rate",
        "-K",
        "--config",
        "--max-redirs",
        "-y",
        "--speed-time",
        "-Y",
        "--speed-limit",
        "-z",
        "--time-cond",
        "--interface",
        "-U",
        "--proxy-user",
        "--dns-servers",
        "--connect-to",
        "--oauth2-bearer",
        "--aws-sigv4",
        "--variable",
        "--unix-socket",
        "--abstract-unix-socket",
        "--trace",
        "--trace-ascii",
        "--stderr",
        "-Q",
        "--quote",
    };
    return options;
}

// Options that read the next word as their value.
const std::set<std::string_view>& takingValue() {
    static const std::set<std::string_view> options = {
        "-X",
        "--request",
        "-H",
        "--header",
        "-d",
        "--data",
        "--data-ascii",
        "--data-binary",
        "--data-raw",
        "--data-urlencode",
        "--json",
        "-u",
        "--user",
        "-A",
        "--user-agent",
        "-e",
        "--referer",
        "-b",
        "--cookie",
        "--url",
        "-F",
        "--form",
        "--form-string",
        "-T",
        "--upload-file",
    };
    return options;
}

constexpr std::string_view kAttachable = "XHdubAeoxmw";
constexpr std::string_view kUnquoted = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_./:=@%+,";

const char* const kFileBodyNote = "Bodies read from a file (@file) aren’t supported; paste the body instead.";
const char* const kCookieFileNote = "Cookies read from a file aren’t supported.";
const char* const kUploadNote = "File uploads (-T) aren’t supported.";
const char* const kFormNote = "Multipart form fields (-F) aren’t supported; send the body as JSON or form data.";

bool isHex(char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F'); }

// The inside of a $'…' quote from `at` (just past the opening quote) to its closing quote, which
// it consumes.
Result<std::string, HTTPFailure> ansiQuoted(std::string_view text, std::size_t& at) {
    std::string out;
    while (at < text.size()) {
        const char c = text[at++];
        if (c == '\'') return out;
        if (c != '\\') {
            out += c;
            continue;
        }
        if (at >= text.size()) {
            out += '\\';
            break;
        }
        const char escaped = text[at++];
        switch (escaped) {
            case 'n':
                out += '\n';
                break;
            case 't':
                out += '\t';
                break;
            case 'r':
                out += '\r';
                break;
            case '0':
                out += '\0';
                break;
            case 'e':
            case 'E':
                out += '\x1B';
                break;
            case 'a':
                out += '\a';
                break;
            case 'b':
                out += '\b';
                break;
            case 'f':
                out += '\f';
                break;
            case 'v':
                out += '\v';
                break;
            case 'x':
            case 'u':
            case 'U': {
                const std::size_t most = escaped == 'x' ? 2 : escaped == 'u' ? 4 : 8;
                std::size_t digits = 0;
                while (digits < most && at + digits < text.size() && isHex(text[at + digits])) ++digits;
                if (digits == 0) break;
                std::uint64_t value = 0;
                for (std::size_t i = 0; i < digits; ++i) {
                    const char d = text[at + i];
                    value = value * 16 + static_cast<std::uint64_t>(d <= '9' ? d - '0' : (d | 0x20) - 'a' + 10);
                }
                at += digits;
                if (value <= 0x10FFFF && !(value >= 0xD800 && value <= 0xDFFF))
                    appendUtf8(out, static_cast<char32_t>(value));
                break;
            }
            default:
                // Any other character stands for itself; a multi-byte one is copied whole below.
                out += escaped;
        }
    }
    return HTTPFailure{"A $' quote is never closed"};
}

std::string urlEncodedField(std::string_view value) {
    const std::size_t equals = value.find('=');
    if (equals == std::string_view::npos) return percentEncoded(value);
    const std::string content = percentEncoded(value.substr(equals + 1));
    if (equals == 0) return content;
    return std::string(value.substr(0, equals)) + "=" + content;
}

bool hasHeader(const std::vector<HTTPDraft::Header>& headers, std::string_view name) {
    const std::string wanted = lowercased(name);
    return std::any_of(headers.begin(), headers.end(),
                       [&wanted](const HTTPDraft::Header& header) { return lowercased(header.name) == wanted; });
}

std::string withoutLineBreaks(std::string_view value) {
    std::string out;
    for (const char c : value)
        if (c != '\n' && c != '\r') out += c;
    return out;
}

}  // namespace

bool looksLikeCurl(std::string_view text) {
    const std::string_view trimmed = trimmedWhiteSpace(text);
    return trimmed.starts_with("curl ") || trimmed.starts_with("curl\t") || trimmed.starts_with("curl.exe ");
}

Result<std::vector<std::string>, HTTPFailure> tokenize(std::string_view text) {
    std::vector<std::string> words;
    std::string word;
    bool begun = false;
    std::size_t at = 0;
    const auto endWord = [&] {
        if (begun) words.push_back(word);
        word.clear();
        begun = false;
    };
    while (at < text.size()) {
        const char c = text[at++];
        switch (c) {
            case ' ':
            case '\t':
            case '\n':
            case '\r':
                endWord();
                break;
            case '\\':
                if (at >= text.size()) break;
                if (text[at] == '\n') {
                    ++at;
                } else if (text[at] == '\r') {
                    ++at;
                    if (at < text.size() && text[at] == '\n') ++at;
                } else {
                    word += text[at++];
                    begun = true;
                }
                break;
            case '\'': {
                begun = true;
                const std::size_t close = text.find('\'', at);
                if (close == std::string_view::npos) return HTTPFailure{"A ' quote is never closed"};
                word.append(text.substr(at, close - at));
                at = close + 1;
                break;
            }
            case '"': {
                begun = true;
                bool closed = false;
                while (at < text.size()) {
                    const char inside = text[at++];
                    if (inside == '"') {
                        closed = true;
                        break;
                    }
                    if (inside == '\\' && at < text.size()) {
                        const char next = text[at];
                        if (next == '$' || next == '`' || next == '"' || next == '\\') {
                            word += next;
                            ++at;
                            continue;
                        }
                        if (next == '\n') {
                            ++at;
                            continue;
                        }
                        if (next == '\r' && at + 1 < text.size() && text[at + 1] == '\n') {
                            at += 2;
                            continue;
                        }
                    }
                    word += inside;
                }
                if (!closed) return HTTPFailure{"A \" quote is never closed"};
                break;
            }
            case '$':
                if (at < text.size() && text[at] == '\'') {
                    begun = true;
                    ++at;
                    Result<std::string, HTTPFailure> quoted = ansiQuoted(text, at);
                    if (!quoted.ok()) return quoted.error();
                    word += quoted.value();
                    break;
                }
                word += c;
                begun = true;
                break;
            default:
                word += c;
                begun = true;
        }
    }
    endWord();
    return words;
}

Result<HTTPDraft, HTTPFailure> parse(std::string_view text) {
    Result<std::vector<std::string>, HTTPFailure> tokens = tokenize(text);
    if (!tokens.ok()) return tokens.error();
    const std::vector<std::string>& words = tokens.value();
    if (words.empty() || !(words[0] == "curl" || words[0].ends_with("/curl") || words[0] == "curl.exe"))
        return HTTPFailure{"That isn’t a curl command"};

    std::optional<std::string> method;
    HTTPDraft draft;
    std::vector<std::string> bodyParts;
    std::set<std::string> notes;
    bool get = false;
    bool json = false;

    for (std::size_t i = 1; i < words.size(); ++i) {
        const std::string& word = words[i];
        std::string option = word;
        std::optional<std::string> value;
        if (word.size() >= 3 && word[0] == '-' && word[1] != '-' &&
            kAttachable.find(word[1]) != std::string_view::npos) {
            option = word.substr(0, 2);
            value = word.substr(2);
        }
        const bool needsValue = takingValue().contains(option) || skippedWithValue().contains(option);
        if (needsValue && !value) {
            if (i + 1 >= words.size()) return HTTPFailure{option + " needs a value after it"};
            value = words[++i];
        }

        if (option == "-X" || option == "--request") {
            method = uppercased(*value);
        } else if (option == "-H" || option == "--header") {
            if (std::optional<HTTPDraft::Header> parsed = header(*value)) draft.headers.push_back(std::move(*parsed));
        } else if (option == "-d" || option == "--data" || option == "--data-ascii") {
            if (value->starts_with("@")) notes.insert(kFileBodyNote);
            bodyParts.push_back(withoutLineBreaks(*value));
        } else if (option == "--data-binary") {
            if (value->starts_with("@")) notes.insert(kFileBodyNote);
            bodyParts.push_back(*value);
        } else if (option == "--data-raw") {
            bodyParts.push_back(*value);
        } else if (option == "--data-urlencode") {
            bodyParts.push_back(urlEncodedField(*value));
        } else if (option == "--json") {
            bodyParts.push_back(*value);
            json = true;
        } else if (option == "-u" || option == "--user") {
            draft.headers.push_back({"Authorization", "Basic " + base64Encode(*value)});
        } else if (option == "-A" || option == "--user-agent") {
            draft.headers.push_back({"User-Agent", *value});
        } else if (option == "-e" || option == "--referer") {
            draft.headers.push_back({"Referer", *value});
        } else if (option == "-b" || option == "--cookie") {
            if (value->find('=') != std::string::npos)
                draft.headers.push_back({"Cookie", *value});
            else
                notes.insert(kCookieFileNote);
        } else if (option == "-G" || option == "--get") {
            get = true;
        } else if (option == "-I" || option == "--head") {
            method = "HEAD";
        } else if (option == "--url") {
            draft.url = *value;
        } else if (option == "-F" || option == "--form" || option == "--form-string") {
            notes.insert(kFormNote);
        } else if (option == "-T" || option == "--upload-file") {
            notes.insert(kUploadNote);
        } else if (needsValue || word.starts_with("--")) {
            // A skipped option with its value, or a long option that only steers the program.
        } else if (word.size() >= 2 && word[0] == '-') {
            if (word.find('I') != std::string::npos) method = "HEAD";
            if (word.find('G') != std::string::npos) get = true;
        } else if (draft.url.empty()) {
            draft.url = word;
        }
    }

    if (json) {
        if (!hasHeader(draft.headers, "Content-Type")) draft.headers.push_back({"Content-Type", "application/json"});
        if (!hasHeader(draft.headers, "Accept")) draft.headers.push_back({"Accept", "application/json"});
    }
    std::string joined;
    for (std::size_t i = 0; i < bodyParts.size(); ++i) joined += (i ? "&" : "") + bodyParts[i];
    if (get) {
        if (!joined.empty()) draft.url += (draft.url.find('?') != std::string::npos ? "&" : "?") + joined;
        draft.method = method.value_or("GET");
    } else {
        draft.body = joined;
        if (!bodyParts.empty() && !json && !hasHeader(draft.headers, "Content-Type"))
            draft.headers.push_back({"Content-Type", "application/x-www-form-urlencoded"});
        draft.method = method.value_or(bodyParts.empty() ? "GET" : "POST");
    }
    draft.notes.assign(notes.begin(), notes.end());
    return draft;
}

std::optional<HTTPDraft::Header> header(std::string_view text) {
    if (const std::size_t colon = text.find(':'); colon != std::string_view::npos) {
        const std::string_view name = trimmedHorizontalSpace(text.substr(0, colon));
        if (name.empty()) return std::nullopt;
        return HTTPDraft::Header{std::string(name), std::string(trimmedHorizontalSpace(text.substr(colon + 1)))};
    }
    if (text.ends_with(";"))
        return HTTPDraft::Header{std::string(trimmedHorizontalSpace(text.substr(0, text.size() - 1))), ""};
    return std::nullopt;
}

std::string make(const HTTPDraft& draft) {
    const std::string method = uppercased(draft.method);
    std::string first = "curl";
    if (method == "HEAD")
        first += " --head";
    else if (!(method == "GET" && draft.body.empty()))
        first += " -X " + method;
    first += " " + shellQuote(trimmedHorizontalSpace(draft.url));
    std::vector<std::string> lines{std::move(first)};
    for (const HTTPDraft::Header& header : draft.headers) {
        const std::string_view name = trimmedHorizontalSpace(header.name);
        if (name.empty()) continue;
        lines.push_back("-H " + shellQuote(std::string(name) + ": " + header.value));
    }
    if (!draft.body.empty()) lines.push_back("--data-raw " + shellQuote(draft.body));
    std::string command;
    for (std::size_t i = 0; i < lines.size(); ++i) command += (i ? " \\\n  " : "") + lines[i];
    return command;
}

std::string shellQuote(std::string_view word) {
    if (word.empty()) return "''";
    if (word.find_first_not_of(kUnquoted) == std::string_view::npos) return std::string(word);
    std::string quoted = "'";
    for (const char c : word) {
        if (c == '\'')
            quoted += "'\\''";
        else
            quoted += c;
    }
    return quoted + "'";
}

}  // namespace nimbril::CurlCommand
