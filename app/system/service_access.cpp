#include "app/system/service_access.h"

#include <nlohmann/json.hpp>

namespace nimbril {
namespace {

// Reads members of one object, remembering the first problem.
class MemberReader {
public:
    MemberReader(const nlohmann::json& object, std::string path) : m_object(object), m_path(std::move(path)) {}

    std::string required(const char* key) {
        const auto it = m_object.find(key);
        if (it == m_object.end()) return fail(key, "is missing"), std::string();
        if (!it->is_string()) return fail(key, "must be a text"), std::string();
        return it->get<std::string>();
    }

    std::optional<std::string> optional(const char* key) {
        const auto it = m_object.find(key);
        if (it == m_object.end() || it->is_null()) return std::nullopt;
        if (!it->is_string()) return fail(key, "must be a text"), std::nullopt;
        return it->get<std::string>();
    }

    void fail(const char* key, const char* problem) {
        if (m_error.empty()) m_error = m_path + "." + key + " " + problem;
    }

    const std::string& error() const { return m_error; }

private:
    const nlohmann::json& m_object;
    std::string m_path;
    std::string m_error;
};

}  // namespace

const ServiceAccess::Way* ServiceAccess::chosenWay(
    const std::function<std::optional<std::string>(const std::string&)>& lookup) const {
    const Way* first = nullptr;
    for (const Way& candidate : ways) {
        if (!candidate.uses) continue;
        const auto equals = candidate.uses->find('=');
        if (equals == std::string::npos) continue;
        if (first == nullptr) first = &candidate;
        const std::string option = candidate.uses->substr(0, equals);
        const std::string expected = candidate.uses->substr(equals + 1);
        if (lookup(option) == expected) return &candidate;
    }
    return first;
}

const ServiceAccess::Way* ServiceAccess::way(const std::optional<std::string>& uses) const {
    if (ways.empty()) return nullptr;
    if (uses) {
        for (const Way& candidate : ways) {
            if (candidate.uses == uses) return &candidate;
        }
    }
    return &ways.front();
}

nlohmann::json toJson(const ServiceAccess& access) {
    nlohmann::json ways = nlohmann::json::array();
    for (const auto& way : access.ways) {
        nlohmann::json item{{"title", way.title}, {"owner", way.owner}, {"admins", way.admins}};
        if (way.approval) item["approval"] = *way.approval;
        if (way.uses) item["uses"] = *way.uses;
        ways.push_back(std::move(item));
    }
    nlohmann::json json{{"reads", access.reads}, {"ways", std::move(ways)}};
    if (access.changes) json["changes"] = *access.changes;
    if (access.service) json["service"] = *access.service;
    return json;
}

Result<ServiceAccess, std::string> serviceAccessFromJson(const nlohmann::json& json) {
    if (!json.is_object()) {
        return std::string("access must be an object");
    }
    MemberReader reader(json, "access");
    ServiceAccess access;
    access.reads = reader.required("reads");
    access.changes = reader.optional("changes");
    access.service = reader.optional("service");
    const auto ways = json.find("ways");
    if (ways == json.end())
        reader.fail("ways", "is missing");
    else if (!ways->is_array())
        reader.fail("ways", "must be a list");
    if (!reader.error().empty()) {
        return std::string(reader.error());
    }
    for (std::size_t i = 0; i < ways->size(); ++i) {
        const auto& item = (*ways)[i];
        const std::string path = "access.ways[" + std::to_string(i) + "]";
        if (!item.is_object()) {
            return std::string(path + " must be an object");
        }
        MemberReader wayReader(item, path);
        ServiceAccess::Way way;
        way.title = wayReader.required("title");
        way.owner = wayReader.required("owner");
        way.admins = wayReader.required("admins");
        way.approval = wayReader.optional("approval");
        way.uses = wayReader.optional("uses");
        if (!wayReader.error().empty()) {
            return std::string(wayReader.error());
        }
        access.ways.push_back(std::move(way));
    }
    return access;
}

std::optional<std::string> preferenceChoice(const std::optional<std::vector<PreferenceDefinition>>& preferences,
                                            std::string_view name, const std::optional<PreferenceValue>& saved) {
    if (saved) {
        if (const auto* text = std::get_if<std::string>(&*saved)) return *text;
    }
    if (!preferences) return std::nullopt;
    for (const PreferenceDefinition& definition : *preferences) {
        if (definition.name != name) continue;
        if (definition.defaultValue) {
            if (const auto* text = std::get_if<std::string>(&*definition.defaultValue)) return *text;
        }
        return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace nimbril
