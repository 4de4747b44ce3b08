#pragma once

namespace nimbril {

// Why a request's head was refused. Each has the short phrase its error reply carries, which is
// text of the program's own: nothing from the request ever becomes part of it.
enum class HTTPProblem {
    none,
    malformed,
    headTooLarge,
    lineFeedWithoutReturn,
    returnWithoutLineFeed,
    controlInRequestLine,
    invalidVersion,
    versionNotSupported,
    foldedLine,
    lineWithoutColon,
    invalidHeaderName,
    spaceBeforeColon,
    controlInHeader,
    lengthNotDigits,
    differingLengths,
    lengthWithCoding,
    codingWithoutLength,
    repeatedAuthorization,
    missingHost,
    repeatedHost,
    invalidHost,
    invalidTarget,
    targetTooLong,
};

// The phrase of the error reply: "malformed request", "malformed request: folded header line",
// "http version not supported", ...; empty for `none`.
const char* httpProblemPhrase(HTTPProblem problem);

}  // namespace nimbril
