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

HTTPParseResult& HTTPRequestReader::settle(HTTPParseResult result) {
    m_result = std::move(result);
    m_final = true;
    return m_result;
}

}  // namespace nimbril
