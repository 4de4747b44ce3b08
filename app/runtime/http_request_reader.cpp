#include "app/runtime/http_request_reader.h"

#include <algorithm>

namespace nimbril {

HTTPParseResult HTTPRequestReader::add(std::string_view bytes) {
    using State = HTTPHeadScanner::Scan::State;
    if (m_final) return *m_final;
    if (!m_parsed) {
        m_head.append(bytes);
        const HTTPHeadScanner::Scan scan = m_scanner.scan(m_head);
        if (scan.state == State::refused) return settle(HTTPParseResult::refused(scan.problem));
        if (scan.state == State::more) return HTTPParseResult::incomplete();
        HTTPHead head = HTTPRequestParser::parseHead(std::string_view(m_head).substr(0, scan.headEnd));
        if (head.kind != HTTPParseResult::Kind::Complete) return settle({head.kind, std::nullopt, head.problem});
        const std::string_view rest = std::string_view(m_head).substr(scan.headEnd + 4);
        head.request.body = std::string(rest.substr(0, std::min(rest.size(), head.bodyLength)));
        m_parsed = std::move(head);
        std::string().swap(m_head);
    } else {
        std::string& body = m_parsed->request.body;
        body.append(bytes.substr(0, m_parsed->bodyLength - body.size()));
    }
    if (m_parsed->request.body.size() < m_parsed->bodyLength) return HTTPParseResult::incomplete();
    return settle(HTTPParseResult::complete(std::move(m_parsed->request)));
}

HTTPParseResult HTTPRequestReader::settle(HTTPParseResult result) {
    m_final = std::move(result);
    return *m_final;
}

}  // namespace nimbril
