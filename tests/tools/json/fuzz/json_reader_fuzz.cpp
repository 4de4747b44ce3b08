// Any bytes: the reader never crashes or leaks, every failure is placed inside the text, and
// whatever reads writes back (formatted and minified) to text that reads as an equal tree.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <string_view>

#include "app/tools/json/json_document.h"
#include "app/tools/json/json_parser.h"

using namespace nimbril;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    auto document = JSONParser(text).parseDocument();
    if (!document.ok()) {
        const JSONSyntaxError& error = document.error();
        if (error.message.empty() || error.line < 1 || error.column < 1 ||
            error.column > static_cast<std::int64_t>(size) + 1)
            std::abort();
        if (JSONDocument::excerpt(text, error, 1).empty()) std::abort();
        return 0;
    }
    for (const auto& indent : {std::optional<std::string_view>(), std::optional<std::string_view>("  ")}) {
        std::string written;
        JSONDocument::write(document.value(), written, indent);
        auto again = JSONParser(written).parseDocument();
        if (!again.ok() || !(again.value() == document.value())) std::abort();
    }
    std::string sorted;
    JSONDocument::write(JSONDocument::sortingKeys(document.value()), sorted, std::nullopt);
    if (!JSONParser(sorted).parseDocument().ok()) std::abort();
    return 0;
}
