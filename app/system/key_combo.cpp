#include "app/system/key_combo.h"

#include <limits>

#include <nlohmann/json.hpp>

namespace nimbril {
namespace {

std::optional<std::uint32_t> unsigned32(const nlohmann::json& json, const char* key) {
    const auto it = json.find(key);
    if (it == json.end()) return std::nullopt;
    if (it->is_number_unsigned()) {
        const auto n = it->get<std::uint64_t>();
        if (n <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(n);
    } else if (it->is_number_integer()) {
        const auto n = it->get<std::int64_t>();
        if (n >= 0 && n <= std::numeric_limits<std::uint32_t>::max()) return static_cast<std::uint32_t>(n);
    }
    return std::nullopt;
}

}  // namespace

std::string encodeKeyCombo(const KeyCombo& combo) {
    return nlohmann::json{{"keyCode", combo.keyCode}, {"carbonModifiers", combo.carbonModifiers}}.dump();
}

std::optional<KeyCombo> decodeKeyCombo(std::string_view text) {
    const auto json = nlohmann::json::parse(text, nullptr, /*allow_exceptions=*/false);
    if (json.is_discarded() || !json.is_object()) return std::nullopt;
    const auto keyCode = unsigned32(json, "keyCode");
    const auto modifiers = unsigned32(json, "carbonModifiers");
    if (!keyCode || !modifiers) return std::nullopt;
    return KeyCombo{*keyCode, *modifiers};
}

}  // namespace nimbril
