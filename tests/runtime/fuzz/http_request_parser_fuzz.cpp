// libFuzzer target: any bytes through the request parser and the percent-decoder.
#include "app/runtime/http_request_parser.h"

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
    (void)nimbril::HTTPRequestParser::percentDecoded(bytes);
    return 0;
}
