#include "app/runtime/http_request_reader.h"

#include <algorithm>

namespace nimbril {

HTTPParseResult& HTTPRequestReader::add(std::string_view bytes) {
    using State = HTTPHeadScanner::Scan::State;
    if (m_final) return m_result;
    if (!m_parsed) {
        // A request whose head ends in its first read, the usual one, is read where its bytes are.
        std::string_view received = bytes;
        if (!m_head.empty()) {
            m_head.append(bytes);
            received = m_head;
        }
        readMethod(received);
        const HTTPHeadScanner::Scan scan = m_scanner.scan(received);
        if (scan.state == State::refused) return settle(HTTPParseResult::refused(scan.problem));
        if (scan.state == State::more) {
            if (m_head.empty()) m_head.assign(bytes);
            return m_result;
        }
        HTTPHead head = HTTPRequestParser::parseHead(received.substr(0, scan.headEnd));
        if (head.kind != HTTPParseResult::Kind::Complete) return settle({head.kind, std::nullopt, head.problem});
        const std::string_view rest = received.substr(scan.headEnd + 4);
        head.request.body = std::string(rest.substr(0, std::min(rest.size(), head.bodyLength)));
        m_parsed = std::move(head);
        std::string().swap(m_head);
    } else {
        std::string& body = m_parsed->request.body;
        body.append(bytes.substr(0, m_parsed->bodyLength - body.size()));
    }
    if (m_parsed->request.body.size() < m_parsed->bodyLength) return m_result;
    return settle(HTTPParseResult::complete(std::move(m_parsed->request)));
}

void HTTPRequestReader::readMethod(std::string_view received) {
    MethodWord& word = m_method;
    for (; !word.known && word.looked < received.size(); ++word.looked) {
        const char c = received[word.looked];
        if (word.start == std::string_view::npos) {
            // Spaces before the word are passed over as the parser does, and so is the one empty
            // line a request may start with.
            const bool emptyLineFirst = word.looked < 2 && c == "\r\n"[word.looked];
            if (c != ' ' && !emptyLineFirst) word.start = word.looked;
            continue;
        }
        if (c == ' ' || c == '\r' || c == '\n') {
            word.known = true;
            word.isHead = received.substr(word.start, word.looked - word.start) == "HEAD";
        }
    }
}

HTTPParseResult& HTTPRequestReader::settle(HTTPParseResult result) {
    m_result = std::move(result);
    m_final = true;
    return m_result;
}

}  // namespace nimbril
