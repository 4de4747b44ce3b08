#include "app/runtime/http_problem.h"

namespace nimbril {

const char* httpProblemPhrase(HTTPProblem problem) {
    switch (problem) {
        case HTTPProblem::none:
            return "";
        case HTTPProblem::malformed:
        case HTTPProblem::headTooLarge:
            return "malformed request";
        case HTTPProblem::lineFeedWithoutReturn:
            return "malformed request: LF without CR";
        case HTTPProblem::returnWithoutLineFeed:
            return "malformed request: CR without LF";
        case HTTPProblem::controlInRequestLine:
            return "malformed request: control character in the request line";
        case HTTPProblem::invalidVersion:
            return "malformed request: invalid HTTP version";
        case HTTPProblem::versionNotSupported:
            return "http version not supported";
        case HTTPProblem::foldedLine:
            return "malformed request: folded header line";
        case HTTPProblem::lineWithoutColon:
            return "malformed request: header line without a colon";
        case HTTPProblem::invalidHeaderName:
            return "malformed request: invalid header name";
        case HTTPProblem::spaceBeforeColon:
            return "malformed request: white space before a header's colon";
        case HTTPProblem::controlInHeader:
            return "malformed request: control character in a header";
        case HTTPProblem::lengthNotDigits:
            return "malformed request: Content-Length must be digits alone";
        case HTTPProblem::differingLengths:
            return "malformed request: differing Content-Length values";
        case HTTPProblem::lengthWithCoding:
            return "malformed request: Content-Length together with Transfer-Encoding";
        case HTTPProblem::codingWithoutLength:
            return "send the body with Content-Length";
        case HTTPProblem::repeatedAuthorization:
            return "malformed request: more than one Authorization header";
        case HTTPProblem::missingHost:
            return "malformed request: no Host header";
        case HTTPProblem::repeatedHost:
            return "malformed request: more than one Host header";
        case HTTPProblem::invalidHost:
            return "malformed request: invalid Host header";
        case HTTPProblem::invalidTarget:
            return "malformed request: invalid request target";
        case HTTPProblem::targetTooLong:
            return "request target too long";
    }
    return "malformed request";
}

}  // namespace nimbril
