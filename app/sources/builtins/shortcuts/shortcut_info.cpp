#include "app/sources/builtins/shortcuts/shortcut_info.h"

#include <nlohmann/json.hpp>

namespace nimbril {

void to_json(nlohmann::json& out, const ShortcutInfo& info) {
    out = {{"name", info.name}};
    if (info.identifier) out["identifier"] = *info.identifier;
}

void from_json(const nlohmann::json& in, ShortcutInfo& info) {
    ShortcutInfo read;
    read.name = in.at("name").get<std::string>();
    if (const auto found = in.find("identifier"); found != in.end() && !found->is_null())
        read.identifier = found->get<std::string>();
    info = std::move(read);
}

}  // namespace nimbril
