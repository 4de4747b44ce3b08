#include "app/sources/builtins/usage/claude_values.h"

#include <string>

#include <nlohmann/json.hpp>

#include "app/model/vesk_date.h"
#include "app/sources/builtins/usage/zoned_date_time.h"

namespace nimbril::ClaudeUsage {

std::optional<double> number(const nlohmann::json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

std::optional<double> date(const nlohmann::json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) return dateFromNumber(value->get<double>());
    if (!value->is_string()) return std::nullopt;
    return zonedDateTime(value->get_ref<const std::string&>());
}

std::optional<bool> flag(const nlohmann::json* value) {
    if (!value) return std::nullopt;
    if (value->is_boolean()) return value->get<bool>();
    if (value->is_number()) {
        const double n = value->get<double>();
        if (n == 1) return true;
        if (n == 0) return false;
    }
    return std::nullopt;
}

const nlohmann::json* member(const nlohmann::json* object, const char* key) {
    if (!object || !object->is_object()) return nullptr;
    const auto found = object->find(key);
    return found == object->end() ? nullptr : &*found;
}

const nlohmann::json* objectMember(const nlohmann::json* object, const char* key) {
    const nlohmann::json* value = member(object, key);
    return value && value->is_object() ? value : nullptr;
}

std::optional<std::string> textMember(const nlohmann::json* object, const char* key) {
    const nlohmann::json* value = member(object, key);
    if (!value || !value->is_string()) return std::nullopt;
    return value->get<std::string>();
}

}  // namespace nimbril::ClaudeUsage
