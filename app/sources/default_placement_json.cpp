#include "app/sources/default_placement_json.h"

#include <nlohmann/json.hpp>

namespace nimbril {
namespace {

// The text under `key` read through `named`; none (with the reason) when absent or unknown.
template <typename Named>
auto readCase(const nlohmann::json& json, const char* key, Named named, std::string* error)
    -> decltype(named(std::string_view{})) {
    const auto found = json.find(key);
    if (found == json.end()) {
        if (error) *error = std::string("The placement has no “") + key + "”.";
        return std::nullopt;
    }
    if (found->is_string()) {
        if (auto value = named(found->get_ref<const std::string&>())) return value;
    }
    if (error) *error = std::string("The placement’s “") + key + "” names nothing known.";
    return std::nullopt;
}

}  // namespace

nlohmann::json toJson(const DefaultPlacement& placement) {
    nlohmann::json json = nlohmann::json::object();
    if (placement.ear) json["ear"] = std::string(name(*placement.ear));
    json["rule"] = std::string(name(placement.rule));
    json["size"] = std::string(name(placement.size));
    return json;
}

std::optional<DefaultPlacement> defaultPlacementFromJson(const nlohmann::json& json, std::string* error) {
    if (!json.is_object()) {
        if (error) *error = "A placement must be an object.";
        return std::nullopt;
    }
    DefaultPlacement placement;
    if (const auto ear = json.find("ear"); ear != json.end() && !ear->is_null()) {
        placement.ear = readCase(json, "ear", layoutSideNamed, error);
        if (!placement.ear) return std::nullopt;
    }
    const auto rule = readCase(json, "rule", earRuleNamed, error);
    if (!rule) return std::nullopt;
    const auto size = readCase(json, "size", panelSizeNamed, error);
    if (!size) return std::nullopt;
    placement.rule = *rule;
    placement.size = *size;
    return placement;
}

}  // namespace nimbril
