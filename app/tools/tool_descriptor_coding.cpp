#include "app/tools/tool_coding.h"
#include "app/tools/tool_coding_rules.h"

namespace nimbril {
namespace {

using Json = nlohmann::json;
using namespace ToolCodingRules;

template <typename T>
std::vector<std::string> idsOf(const std::vector<T>& items) {
    std::vector<std::string> ids;
    for (const T& item : items) ids.push_back(item.id);
    return ids;
}

ToolCondition readCondition(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    ToolCondition condition;
    condition.field = reader.requiredText(json, "field");
    condition.values = reader.required(json, "values", [](JsonReader& r, const Json& v) { return strings(r, v); });
    return condition;
}

ToolOption readOption(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    ToolOption option;
    option.id = reader.requiredText(json, "id");
    option.title = reader.requiredText(json, "title");
    return option;
}

ToolFieldKind readKind(JsonReader& reader, const Json& json, const std::string& type) {
    if (type == "text") return {ToolFieldKind::Text{}};
    if (type == "toggle") return {ToolFieldKind::Toggle{}};
    if (type == "pairs") return {ToolFieldKind::Pairs{}};
    if (type == "color") return {ToolFieldKind::Color{}};
    if (type == "code") return {ToolFieldKind::Code{reader.optionalText(json, "language")}};
    if (type == "file") {
        ToolFieldKind::File file;
        file.types = reader
                         .optional(json, "types",
                                   [](JsonReader& r, const Json& v) {
                                       std::vector<std::string> types = strings(r, v);
                                       if (types.empty()) r.failData("must list at least one uniform type identifier");
                                       return types;
                                   })
                         .value_or(std::vector<std::string>{"public.item"});
        file.multiple = reader.optionalBool(json, "multiple").value_or(false);
        return {std::move(file)};
    }
    if (type == "choice") {
        ToolFieldKind::Choice choice;
        choice.options = reader.required(json, "options", [](JsonReader& r, const Json& v) {
            std::vector<ToolOption> options = r.elements(v, readOption);
            if (options.empty()) r.failData("must not be empty");
            return options;
        });
        requireUnique(reader, idsOf(choice.options), "options");
        return {std::move(choice)};
    }
    if (type == "number") {
        ToolFieldKind::Number number;
        number.min = reader.optionalReal(json, "min");
        number.max = reader.optionalReal(json, "max");
        number.step = reader.optionalReal(json, "step");
        number.unit = reader.optionalText(json, "unit");
        return {std::move(number)};
    }
    reader.push("type");
    reader.failData("unknown field type \"" + type + "\"");
}

ToolField readField(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    ToolField field;
    field.id = nonEmpty(reader, json, "id");
    field.label = reader.optionalText(json, "label");
    field.placeholder = reader.optionalText(json, "placeholder");
    const std::string type = reader.requiredText(json, "type");
    field.kind = readKind(reader, json, type);
    field.width = reader.optionalEnum(json, "width", toolFieldWidthNamed);
    field.showWhen = reader.optional(json, "showWhen", readCondition);
    field.remember = reader.optionalBool(json, "remember");
    field.defaultValue = reader.optional(json, "default", [&field](JsonReader& r, const Json& v) {
        std::optional<ToolValue> fitted = readToolValue(r, v).coerced(field.kind);
        if (!fitted) r.failData("doesn’t fit a " + std::string(field.kind.name()) + " field");
        if (const auto* choice = field.kind.as<ToolFieldKind::Choice>()) {
            const std::string& picked = fitted->as<ToolValue::Choice>()->option;
            bool known = false;
            for (const ToolOption& option : choice->options) known = known || option.id == picked;
            if (!known) r.failData("must be one of the options' ids");
        }
        return *fitted;
    });
    return field;
}

ToolActionSpec readAction(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    ToolActionSpec action;
    action.id = nonEmpty(reader, json, "id");
    action.title = nonEmpty(reader, json, "title");
    action.icon = reader.optionalText(json, "icon");
    action.role = reader.optionalEnum(json, "role", actionRoleFromName).value_or(VeskAction::Role::Default);
    action.hidden = reader.optionalBool(json, "hidden");
    action.showWhen = reader.optional(json, "showWhen", readCondition);
    return action;
}

ToolDropAction readDropAction(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    ToolDropAction action;
    action.id = nonEmpty(reader, json, "id");
    action.title = nonEmpty(reader, json, "title");
    action.icon = nonEmpty(reader, json, "icon");
    action.accepts = reader.required(json, "accepts", [](JsonReader& r, const Json& v) {
        std::vector<std::string> types = strings(r, v);
        if (types.empty()) r.failData("must list at least one uniform type identifier");
        return types;
    });
    action.minimumFiles = reader
                              .optional(json, "minimumFiles",
                                        [](JsonReader& r, const Json& v) {
                                            const std::int64_t minimum = r.integer(v);
                                            if (minimum < 1) r.failData("must be at least 1");
                                            return minimum;
                                        })
                              .value_or(1);
    return action;
}

}  // namespace

ToolDescriptor readToolDescriptor(JsonReader& reader, const Json& json) {
    reader.expectObject(json);
    ToolDescriptor descriptor;
    descriptor.id = nonEmpty(reader, json, "id");
    if (descriptor.id.find('/') != std::string::npos) {
        reader.push("id");
        reader.failData("must not contain \"/\"");
    }
    descriptor.title = nonEmpty(reader, json, "title");
    descriptor.icon = nonEmpty(reader, json, "icon");
    descriptor.summary = reader.optionalText(json, "summary").value_or("");
    descriptor.category = reader.optionalEnum(json, "category", toolCategoryNamed).value_or(ToolCategory::everyday);
    descriptor.fields = reader.optionalList(json, "fields", readField).value_or(std::vector<ToolField>{});
    descriptor.actions = reader.optionalList(json, "actions", readAction).value_or(std::vector<ToolActionSpec>{});
    descriptor.live = reader.optionalBool(json, "live").value_or(false);
    descriptor.remembersInputs = reader.optionalBool(json, "remembersInputs").value_or(true);
    descriptor.dropActions =
        reader.optionalList(json, "dropActions", readDropAction).value_or(std::vector<ToolDropAction>{});
    descriptor.clipboardKinds =
        reader
            .optionalList(json, "clipboardKinds",
                          [](JsonReader& r, const Json& v) { return r.enumeration(v, clipboardKindFromName); })
            .value_or(std::vector<ClipboardKind>{});
    requireUnique(reader, idsOf(descriptor.fields), "fields");
    requireUnique(reader, idsOf(descriptor.actions), "actions");
    requireUnique(reader, idsOf(descriptor.dropActions), "dropActions");
    return descriptor;
}

Result<ToolDescriptor, DecodingError> decodeToolDescriptor(const Json& json, const VeskDecoderSettings& settings) {
    return decodeWith(json, settings, readToolDescriptor);
}

nlohmann::ordered_json toJson(const ToolCondition& condition) {
    return {{"field", condition.field}, {"values", condition.values}};
}

nlohmann::ordered_json toJson(const ToolField& field) {
    nlohmann::ordered_json json;
    json["id"] = field.id;
    if (field.label) json["label"] = *field.label;
    if (field.placeholder) json["placeholder"] = *field.placeholder;
    json["type"] = std::string(field.kind.name());
    if (const auto* code = field.kind.as<ToolFieldKind::Code>()) {
        if (code->language) json["language"] = *code->language;
    } else if (const auto* file = field.kind.as<ToolFieldKind::File>()) {
        json["types"] = file->types;
        json["multiple"] = file->multiple;
    } else if (const auto* choice = field.kind.as<ToolFieldKind::Choice>()) {
        nlohmann::ordered_json options = nlohmann::ordered_json::array();
        for (const ToolOption& option : choice->options)
            options.push_back({{"id", option.id}, {"title", option.title}});
        json["options"] = std::move(options);
    } else if (const auto* number = field.kind.as<ToolFieldKind::Number>()) {
        if (number->min) json["min"] = *number->min;
        if (number->max) json["max"] = *number->max;
        if (number->step) json["step"] = *number->step;
        if (number->unit) json["unit"] = *number->unit;
    }
    if (field.defaultValue) json["default"] = nlohmann::ordered_json(toJson(*field.defaultValue));
    if (field.width) json["width"] = std::string(name(*field.width));
    if (field.showWhen) json["showWhen"] = toJson(*field.showWhen);
    if (field.remember) json["remember"] = *field.remember;
    return json;
}

nlohmann::ordered_json toJson(const ToolActionSpec& action) {
    nlohmann::ordered_json json{{"id", action.id}, {"title", action.title}};
    if (action.icon) json["icon"] = *action.icon;
    json["role"] = std::string(rawValue(action.role));
    if (action.hidden) json["hidden"] = *action.hidden;
    if (action.showWhen) json["showWhen"] = toJson(*action.showWhen);
    return json;
}

nlohmann::ordered_json toJson(const ToolDropAction& action) {
    return {{"id", action.id},
            {"title", action.title},
            {"icon", action.icon},
            {"accepts", action.accepts},
            {"minimumFiles", action.minimumFiles}};
}

nlohmann::ordered_json toJson(const ToolDescriptor& descriptor) {
    const auto list = [](const auto& items) {
        nlohmann::ordered_json array = nlohmann::ordered_json::array();
        for (const auto& item : items) array.push_back(toJson(item));
        return array;
    };
    nlohmann::ordered_json kinds = nlohmann::ordered_json::array();
    for (const ClipboardKind kind : descriptor.clipboardKinds) kinds.push_back(std::string(rawValue(kind)));
    nlohmann::ordered_json json;
    json["id"] = descriptor.id;
    json["title"] = descriptor.title;
    json["icon"] = descriptor.icon;
    json["summary"] = descriptor.summary;
    json["category"] = std::string(name(descriptor.category));
    json["fields"] = list(descriptor.fields);
    json["actions"] = list(descriptor.actions);
    json["live"] = descriptor.live;
    json["remembersInputs"] = descriptor.remembersInputs;
    json["dropActions"] = list(descriptor.dropActions);
    json["clipboardKinds"] = std::move(kinds);
    return json;
}

}  // namespace nimbril
