#pragma once

#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "app/model/typed_value.h"
#include "app/model/vesk_state.h"

namespace nimbril {

class JsonReader;
class JsonWriter;

// The stat layout: one headline value, optionally against a reference, with a short history.
struct StatContent {
    TypedValue value;
    std::optional<TypedValue> reference;
    std::optional<std::vector<double>> series;
    std::optional<std::string> period;
    std::optional<bool> upIsGood;

    // value minus reference, when both have a number.
    std::optional<double> delta() const;
    std::optional<Trend> trend() const;

    friend bool operator==(const StatContent& a, const StatContent& b);
};

StatContent readStatContent(JsonReader& reader, const nlohmann::json& value);
void writeStatContent(JsonWriter& writer, const StatContent& content);

}  // namespace nimbril
