#include "app/runtime/http_request_reader.h"

#include <algorithm>

namespace nimbril {

namespace {
constexpr std::string_view kHeadEnd = "\r\n\r\n";
}

HTTPParseResult HTTPRequestReader::add(std::string_view bytes) {
    if (m_final) return *m_final;
    if (!m_parsed) {
        m_head.append(bytes);
        // The end may straddle what came before and what came now.
        const std::size_t from = m_searched < kHeadEnd.size() ? 0 : m_searched - (kHeadEnd.size() - 1);
        const std::size_t end = std::string_view(m_head).find(kHeadEnd, from);
        if (end == std::string_view::npos) {
            m_searched = m_head.size();
            if (m_head.size() > HTTPRequestParser::kHeadLimit) return settle(HTTPParseResult::malformed());
            return HTTPParseResult::incomplete();
        }
        HTTPHead head = HTTPRequestParser::parseHead(std::string_view(m_head).substr(0, end));
        if (head.kind != HTTPParseResult::Kind::Complete) return settle({head.kind, std::nullopt, head.problem});
        const std::string_view rest = std::string_view(m_head).substr(end + kHeadEnd.size());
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
