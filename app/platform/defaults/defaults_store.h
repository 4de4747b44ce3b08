#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace nimbril {

// Opaque bytes kept in a defaults store (records stored as encoded JSON, for instance).
struct DefaultsData {
    std::string bytes;
    friend bool operator==(const DefaultsData&, const DefaultsData&) = default;
};

// One stored value; its kind is kept, so "present and of the expected kind" can be asked.
using DefaultsValue = std::variant<bool, std::int64_t, double, std::string, std::vector<std::string>, DefaultsData>;

// A user-defaults suite: typed values under text keys. Writes report nothing (a failure is
// logged); readers get nothing for a missing key or a value of another kind.
class DefaultsStore {
public:
    virtual ~DefaultsStore() = default;

    virtual std::optional<DefaultsValue> value(std::string_view key) const = 0;
    virtual void set(std::string_view key, DefaultsValue value) = 0;
    virtual void remove(std::string_view key) = 0;
    virtual std::vector<std::string> keys() const = 0;

    bool contains(std::string_view key) const { return value(key).has_value(); }
    std::optional<bool> boolValue(std::string_view key) const;
    std::optional<std::int64_t> integerValue(std::string_view key) const;
    // Integers are numbers too.
    std::optional<double> doubleValue(std::string_view key) const;
    std::optional<std::string> stringValue(std::string_view key) const;
    std::optional<std::vector<std::string>> stringListValue(std::string_view key) const;
    std::optional<DefaultsData> dataValue(std::string_view key) const;
};

}  // namespace nimbril
