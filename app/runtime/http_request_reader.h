#pragma once

#include "app/runtime/http_head_scanner.h"
#include "app/runtime/http_request_parser.h"

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

// One request read as its bytes arrive. The search for the head's end goes on where it stopped,
// the head is parsed once when its end has come, and the body after it is only collected up to
// the announced length: a sender that trickles its request costs each read no more than the
// bytes it brings, and the head's limit holds however the reads split it. After each `add` the
// result is the parser's for every byte added so far; once that result is final (complete,
// malformed or too large) it stays. The result is the reader's own: the caller may take it
// (move from it) once it is final, so a whole request is handed over without a copy, and then
// reads no more with this reader.
class HTTPRequestReader {
public:
    HTTPParseResult& add(std::string_view bytes);
    // The request's head once it has come whole and was not refused, while its body is still
    // arriving; none before and after.
    const HTTPRequest* head() const { return m_parsed && !m_final ? &m_parsed->request : nullptr; }
    // Whether that head's sender waits to be told before it sends the body.
    bool headExpectsContinue() const { return head() && m_parsed->expectsContinue; }
    // Whether the request's method, as far as it has come, is HEAD: known from its first word,
    // so that an answer sent before the head is whole or valid (a refusal, a time-out) still
    // leaves out the body a HEAD must not get.
    bool askedForHead() const { return m_method.isHead; }

private:
    HTTPParseResult& settle(HTTPParseResult result);
    void readMethod(std::string_view received);

    // The request line's first word, looked for in the bytes not yet looked at.
    struct MethodWord {
        bool known = false;
        bool isHead = false;
        std::size_t start = std::string_view::npos;  // where the word starts, once found
        std::size_t looked = 0;                      // bytes looked at
    };

    std::string m_head;  // the bytes so far while the head has not ended (none kept of a read it ends in)
    HTTPHeadScanner m_scanner{HTTPRequestParser::kHeadLimit};
    std::optional<HTTPHead> m_parsed;
    HTTPParseResult m_result = HTTPParseResult::incomplete();
    bool m_final = false;
    MethodWord m_method;
};

}  // namespace nimbril
