#include "app/sources/builtins/usage/claude_values.h"

#include <regex>
#include <string>

#include <nlohmann/json.hpp>

#include "app/model/vesk_date.h"

namespace nimbril::ClaudeUsage {
namespace {

// Only "Z" or "±HH:MM" may follow the seconds once the fraction is gone.
bool hasStrictZone(const std::string& text) {
    constexpr std::size_t kWithZ = 20;       // 2025-06-01T12:00:00Z
    constexpr std::size_t kWithOffset = 25;  // 2025-06-01T12:00:00+02:00
    if (text.size() == kWithZ) return text.back() == 'Z';
    return text.size() == kWithOffset && (text[19] == '+' || text[19] == '-') && text[22] == ':';
}

}  // namespace

std::optional<double> number(const nlohmann::json* value) {
    if (!value || !value->is_number()) return std::nullopt;
    return value->get<double>();
}

std::optional<double> date(const nlohmann::json* value) {
    if (!value) return std::nullopt;
    if (value->is_number()) return dateFromNumber(value->get<double>());
    if (!value->is_string()) return std::nullopt;
    static const std::regex kFraction(R"(\.\d+)");
    const std::string text = std::regex_replace(value->get_ref<const std::string&>(), kFraction, "",
                                                std::regex_constants::format_first_only);
    if (!hasStrictZone(text)) return std::nullopt;
    return parseInternetDate(text);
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
