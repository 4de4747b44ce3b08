#include "app/model/typed_value.h"

#include "app/model/json_reader.h"
#include "app/model/json_writer.h"
#include "app/model/record_equality.h"

namespace nimbril {

std::optional<double> TypedValue::numericValue() const {
    switch (kind()) {
        case Kind::Currency:
            return std::get<Currency>(storage).amount;
        case Kind::Number:
            return std::get<Number>(storage).value;
        case Kind::Percent:
            return std::get<Percent>(storage).value;
        case Kind::Duration:
            return std::get<Duration>(storage).seconds;
        case Kind::Date:
            return std::get<Date>(storage).value;
        case Kind::Clock:
        case Kind::Text:
            return std::nullopt;
    }
    return std::nullopt;
}

bool operator==(const TypedValue& a, const TypedValue& b) {
    if (a.kind() != b.kind()) return false;
    using V = TypedValue;
    switch (a.kind()) {
        case V::Kind::Currency: {
            const auto &x = std::get<V::Currency>(a.storage), &y = std::get<V::Currency>(b.storage);
            return x.amount == y.amount && equalField(x.code, y.code);
        }
        case V::Kind::Number: {
            const auto &x = std::get<V::Number>(a.storage), &y = std::get<V::Number>(b.storage);
            return x.value == y.value && equalField(x.unit, y.unit) && x.precision == y.precision;
        }
        case V::Kind::Percent: {
            const auto &x = std::get<V::Percent>(a.storage), &y = std::get<V::Percent>(b.storage);
            return x.value == y.value && x.precision == y.precision;
        }
        case V::Kind::Duration:
            return std::get<V::Duration>(a.storage).seconds == std::get<V::Duration>(b.storage).seconds;
        case V::Kind::Date:
            return std::get<V::Date>(a.storage).value == std::get<V::Date>(b.storage).value;
        case V::Kind::Clock:
            return equalField(std::get<V::Clock>(a.storage).timeZone, std::get<V::Clock>(b.storage).timeZone);
        case V::Kind::Text:
            return equalField(std::get<V::Text>(a.storage).value, std::get<V::Text>(b.storage).value);
    }
    return false;
}

bool operator==(const Fact& a, const Fact& b) { return equalField(a.label, b.label) && a.value == b.value; }

TypedValue readTypedValue(JsonReader& r, const nlohmann::json& json) {
    if (json.is_number()) return TypedValue::number(json.get<double>());
    if (json.is_string()) return TypedValue::text(json.get_ref<const std::string&>());
    r.expectObject(json);
    const std::string type = r.requiredText(json, "type");
    if (type == "currency") {
        double amount = r.requiredReal(json, "amount");
        return TypedValue::currency(amount, r.requiredText(json, "currency"));
    }
    if (type == "number") {
        TypedValue::Number n{};
        n.value = r.requiredReal(json, "value");
        n.unit = r.optionalText(json, "unit");
        n.precision = r.optionalInteger(json, "precision");
        return {std::move(n)};
    }
    if (type == "percent") {
        TypedValue::Percent p{};
        p.value = r.requiredReal(json, "value");
        p.precision = r.optionalInteger(json, "precision");
        return {p};
    }
    if (type == "duration") return TypedValue::duration(r.requiredReal(json, "seconds"));
    if (type == "date") return TypedValue::date(r.requiredDate(json, "value"));
    if (type == "clock") return TypedValue::clock(r.optionalText(json, "timeZone"));
    if (type == "text") return TypedValue::text(r.requiredText(json, "value"));
    r.push("type");
    r.failData("Unknown value type \"" + type + "\"");
}

void writeTypedValue(JsonWriter& w, const TypedValue& value) {
    using V = TypedValue;
    w.beginObject();
    switch (value.kind()) {
        case V::Kind::Currency: {
            const auto& c = std::get<V::Currency>(value.storage);
            w.key("amount").real(c.amount).key("currency").text(c.code).key("type").text("currency");
            break;
        }
        case V::Kind::Number: {
            const auto& n = std::get<V::Number>(value.storage);
            if (n.precision) w.key("precision").integer(*n.precision);
            w.key("type").text("number");
            if (n.unit) w.key("unit").text(*n.unit);
            w.key("value").real(n.value);
            break;
        }
        case V::Kind::Percent: {
            const auto& p = std::get<V::Percent>(value.storage);
            if (p.precision) w.key("precision").integer(*p.precision);
            w.key("type").text("percent").key("value").real(p.value);
            break;
        }
        case V::Kind::Duration:
            w.key("seconds").real(std::get<V::Duration>(value.storage).seconds).key("type").text("duration");
            break;
        case V::Kind::Date:
            w.key("type").text("date").key("value").date(std::get<V::Date>(value.storage).value);
            break;
        case V::Kind::Clock: {
            const auto& c = std::get<V::Clock>(value.storage);
            if (c.timeZone) w.key("timeZone").text(*c.timeZone);
            w.key("type").text("clock");
            break;
        }
        case V::Kind::Text:
            w.key("type").text("text").key("value").text(std::get<V::Text>(value.storage).value);
            break;
    }
    w.endObject();
}

Fact readFact(JsonReader& r, const nlohmann::json& json) {
    r.expectObject(json);
    Fact fact;
    fact.label = r.requiredText(json, "label");
    fact.value = r.required(json, "value", readTypedValue);
    return fact;
}

void writeFact(JsonWriter& w, const Fact& fact) {
    w.beginObject().key("label").text(fact.label).key("value");
    writeTypedValue(w, fact.value);
    w.endObject();
}

}  // namespace nimbril
