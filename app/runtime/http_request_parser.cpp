#include "app/runtime/http_request_parser.h"

#include "app/base/ascii.h"
#include "app/base/percent_decoding.h"
#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/base/whole_number.h"

#include <cstdint>
#include <limits>
#include <vector>

namespace nimbril {
namespace {

std::vector<std::string_view> split(std::string_view text, std::string_view separator, bool dropEmpty) {
    std::vector<std::string_view> pieces;
    std::size_t start = 0;
    while (true) {
        std::size_t at = text.find(separator, start);
        std::string_view piece = text.substr(start, at == std::string_view::npos ? std::string_view::npos : at - start);
        if (!(dropEmpty && piece.empty())) pieces.push_back(piece);
        if (at == std::string_view::npos) break;
        start = at + separator.size();
    }
    return pieces;
}

// An optional sign and ASCII digits within int64; anything else reads as 0.
long long contentLength(const std::string* value) {
    return value ? wholeNumber<long long>(*value).value_or(0) : 0;
}

void splitPathQuery(std::string_view target, HTTPRequest& request) {
    std::size_t mark = target.find('?');
    std::string_view rawPath = target.substr(0, mark);
    request.path = HTTPRequestParser::percentDecoded(rawPath).value_or(std::string(rawPath));
    if (mark == std::string_view::npos) return;
    for (std::string_view piece : split(target.substr(mark + 1), "&", true)) {
        std::size_t first = piece.find_first_not_of('=');
        if (first == std::string_view::npos) continue;
        piece.remove_prefix(first);
        std::size_t equals = piece.find('=');
        std::string_view rawName = piece.substr(0, equals);
        std::string rawValue(equals == std::string_view::npos ? std::string_view() : piece.substr(equals + 1));
        for (char& c : rawValue)
            if (c == '+') c = ' ';
        std::string name = HTTPRequestParser::percentDecoded(rawName).value_or(std::string(rawName));
        std::string value = HTTPRequestParser::percentDecoded(rawValue).value_or(rawValue);
        request.query.insert_or_assign(std::move(name), std::move(value));
    }
}

}  // namespace

const std::string* HTTPRequest::header(std::string_view name) const {
    auto it = headers.find(name);
    return it == headers.end() ? nullptr : &it->second;
}

const std::string* HTTPRequest::queryValue(std::string_view name) const {
    auto it = query.find(name);
    return it == query.end() ? nullptr : &it->second;
}

std::optional<std::string> HTTPRequestParser::percentDecoded(std::string_view text) {
    return nimbril::percentDecoded(text);
}

HTTPParseResult HTTPRequestParser::parse(std::string_view data) {
    std::size_t headEnd = data.find("\r\n\r\n");
    if (headEnd == std::string_view::npos)
        return data.size() > kHeadLimit ? HTTPParseResult::malformed() : HTTPParseResult::incomplete();
    std::string_view head = data.substr(0, headEnd);
    std::string_view rest = data.substr(headEnd + 4);
    if (!isValidUtf8(head)) return HTTPParseResult::malformed();

    std::vector<std::string_view> lines = split(head, "\r\n", false);
    if (lines.front().empty()) return HTTPParseResult::malformed();
    std::vector<std::string_view> words = split(lines.front(), " ", true);
    if (words.size() != 3 || words[2].substr(0, 5) != "HTTP/") return HTTPParseResult::malformed();

    HTTPRequest request;
    request.method = std::string(words[0]);
    splitPathQuery(words[1], request);
    for (std::size_t i = 1; i < lines.size(); ++i) {
        std::size_t colon = lines[i].find(':');
        if (colon == std::string_view::npos) continue;
        std::string name = asciiLowercased(trimmedHorizontalSpace(lines[i].substr(0, colon)));
        request.headers.insert_or_assign(std::move(name),
                                         std::string(trimmedHorizontalSpace(lines[i].substr(colon + 1))));
    }

    long long length = contentLength(request.header("content-length"));
    if (length < 0) return HTTPParseResult::malformed();
    if (length > kBodyLimit) return HTTPParseResult::tooLarge();
    if (rest.size() < static_cast<std::size_t>(length)) return HTTPParseResult::incomplete();
    request.body = std::string(rest.substr(0, static_cast<std::size_t>(length)));
    return HTTPParseResult::complete(std::move(request));
}

}  // namespace nimbril
