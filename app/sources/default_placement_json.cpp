#include "app/sources/default_placement_json.h"

#include <nlohmann/json.hpp>

namespace nimbril {
namespace {

// The text under `key` read through `named`, or why there is none.
template <typename Named>
auto readCase(const nlohmann::json& json, const char* key, Named named)
    -> Result<typename decltype(named(std::string_view{}))::value_type, std::string> {
    const auto found = json.find(key);
    if (found == json.end()) return std::string("The placement has no “") + key + "”.";
    if (found->is_string()) {
        if (auto value = named(found->get_ref<const std::string&>())) return *value;
    }
    return std::string("The placement’s “") + key + "” names nothing known.";
}

}  // namespace

nlohmann::json toJson(const DefaultPlacement& placement) {
    nlohmann::json json = nlohmann::json::object();
    if (placement.ear) json["ear"] = std::string(name(*placement.ear));
    json["rule"] = std::string(name(placement.rule));
    json["size"] = std::string(name(placement.size));
    return json;
}

Result<DefaultPlacement, std::string> defaultPlacementFromJson(const nlohmann::json& json) {
    if (!json.is_object()) return std::string("A placement must be an object.");
    DefaultPlacement placement;
    if (const auto ear = json.find("ear"); ear != json.end() && !ear->is_null()) {
        auto side = readCase(json, "ear", layoutSideNamed);
        if (!side.ok()) return side.error();
        placement.ear = *side;
    }
    auto rule = readCase(json, "rule", earRuleNamed);
    if (!rule.ok()) return rule.error();
    auto size = readCase(json, "size", panelSizeNamed);
    if (!size.ok()) return size.error();
    placement.rule = *rule;
    placement.size = *size;
    return placement;
}

}  // namespace nimbril
