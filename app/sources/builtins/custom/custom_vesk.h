#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace nimbril {

// One card the person defines without code: an address that answers with one value, where
// the value lies in the answer, how it is typed, how often it is asked and when it alerts.
// Its access token is never part of the record.
struct CustomVesk {
    struct Header {
        std::string name;
        std::string value;
        friend bool operator==(const Header&, const Header&) = default;
    };

    enum class Format { number, currency, percent, duration, text };

    struct Alert {
        enum class Condition { none, above, below, changes };
        Condition condition = Condition::none;
        double threshold = 0;
        friend bool operator==(const Alert&, const Alert&) = default;
    };

    std::string id;  // eight lower-case hex digits; the key of its card and of its token
    std::string name;
    std::string icon = "number";
    std::string url;
    std::vector<Header> headers;
    std::string path;  // empty: the whole answer
    Format format = Format::number;
    std::string unit;  // after a number, or a currency's code
    std::int64_t refreshMinutes = 5;
    Alert alert;

    // A new record with a fresh random id.
    static CustomVesk make();

    // A name that is not only spaces and tabs, and an address that parses and can be fetched.
    bool isComplete() const;

    friend bool operator==(const CustomVesk&, const CustomVesk&) = default;
};

std::string_view rawValue(CustomVesk::Format format);
std::optional<CustomVesk::Format> customFormatFromName(std::string_view name);
std::string_view rawValue(CustomVesk::Alert::Condition condition);
std::optional<CustomVesk::Alert::Condition> alertConditionFromName(std::string_view name);

// All ten keys are written and all are required when reading; a wrong type or an unknown
// format or condition throws.
void to_json(nlohmann::json& json, const CustomVesk& vesk);
void from_json(const nlohmann::json& json, CustomVesk& vesk);

}  // namespace nimbril
