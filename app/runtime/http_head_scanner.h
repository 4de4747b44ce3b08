#pragma once

#include <cstddef>
#include <string_view>

#include "app/runtime/http_problem.h"

namespace nimbril {

// Finds the CR LF CR LF that ends a request's head in bytes as they arrive, looking at each byte
// once. It refuses, at the byte that decides it, a line end other than CR LF (RFC 9112 lets a
// server refuse a bare LF or CR; one taken silently would leave a client that ends its lines in
// LF waiting for the time-out) and a head of more than `limit` bytes before its end (a target too
// long when the request line itself runs past the limit after its method), so the answer for a
// buffer is the same however its reads were split.
class HTTPHeadScanner {
public:
    struct Scan {
        enum class State { more, ended, refused };
        State state = State::more;
        std::size_t headEnd = 0;  // where the CR LF CR LF starts, once ended
        HTTPProblem problem = HTTPProblem::none;
    };

    explicit HTTPHeadScanner(std::size_t limit) : m_limit(limit) {}

    // `bytes` is every byte received so far, what was scanned before among them. Once the head
    // has ended or is refused the answer stays.
    Scan scan(std::string_view bytes);

private:
    std::size_t m_limit;
    std::size_t m_scanned = 0;
    // How much of CR LF CR LF the bytes scanned end with (0 to 3).
    int m_matched = 0;
    bool m_lineEnded = false;  // the request line has ended
    Scan m_last;
};

}  // namespace nimbril
