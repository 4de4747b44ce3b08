#include "app/platform/files/stored_json.h"

#include "app/base/json_nesting.h"

namespace nimbril {

Result<nlohmann::json, UnreadableJSON> parseStoredJSON(std::string_view text) {
    if (!jsonNestingWithinLimit(text))
        return UnreadableJSON{"it nests deeper than " + std::to_string(kMaxJSONNesting) + " levels"};
    try {
        return nlohmann::json::parse(text);
    } catch (const nlohmann::json::exception& error) {
        // The library's messages start with an identifier in brackets; the rest says where.
        std::string_view what = error.what();
        if (const std::size_t bracket = what.find("] "); bracket != std::string_view::npos)
            what.remove_prefix(bracket + 2);
        return UnreadableJSON{std::string(what)};
    }
}

}  // namespace nimbril
