// libFuzzer target: any bytes through the request parser, the request reader and the
// percent-decoder.
#include "app/runtime/http_request_parser.h"
#include "app/runtime/http_request_reader.h"

#include <cstdint>
#include <cstdlib>
#include <string_view>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string_view bytes(reinterpret_cast<const char*>(data), size);
    nimbril::HTTPParseResult result = nimbril::HTTPRequestParser::parse(bytes);
    if (result.kind == nimbril::HTTPParseResult::Kind::Complete) {
        // A complete request's body lies inside the buffer and within the limit.
        if (!result.request || result.request->body.size() > size ||
            result.request->body.size() > static_cast<std::size_t>(nimbril::HTTPRequestParser::kBodyLimit))
            std::abort();
    }
    // Read in pieces whose size the first byte picks, the reader comes to the parser's result for
    // the bytes it has read at its first final result, or at the end.
    const std::size_t piece = size == 0 ? 1 : 1 + data[0] % 17;
    nimbril::HTTPRequestReader reader;
    for (std::size_t at = 0; at < size; at += piece) {
        const std::size_t end = at + piece < size ? at + piece : size;
        const nimbril::HTTPParseResult read = reader.add(bytes.substr(at, end - at));
        if (read.kind == nimbril::HTTPParseResult::Kind::Incomplete && end < size) continue;
        if (!(read == nimbril::HTTPRequestParser::parse(bytes.substr(0, end)))) std::abort();
        break;
    }
    (void)nimbril::HTTPRequestParser::percentDecoded(bytes);
    return 0;
}
