#include "app/platform/defaults/defaults_store.h"

namespace nimbril {
namespace {

template <typename T>
std::optional<T> kind(const std::optional<DefaultsValue>& value) {
    if (value) {
        if (const T* typed = std::get_if<T>(&*value)) return *typed;
    }
    return std::nullopt;
}

}  // namespace

std::optional<bool> DefaultsStore::boolValue(std::string_view key) const { return kind<bool>(value(key)); }

std::optional<std::int64_t> DefaultsStore::integerValue(std::string_view key) const {
    return kind<std::int64_t>(value(key));
}

std::optional<double> DefaultsStore::doubleValue(std::string_view key) const {
    const auto stored = value(key);
    if (auto integer = kind<std::int64_t>(stored)) return static_cast<double>(*integer);
    return kind<double>(stored);
}

std::optional<std::string> DefaultsStore::stringValue(std::string_view key) const {
    return kind<std::string>(value(key));
}

std::optional<std::vector<std::string>> DefaultsStore::stringListValue(std::string_view key) const {
    return kind<std::vector<std::string>>(value(key));
}

std::optional<DefaultsData> DefaultsStore::dataValue(std::string_view key) const {
    return kind<DefaultsData>(value(key));
}

}  // namespace nimbril
