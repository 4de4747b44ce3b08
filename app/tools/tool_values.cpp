#include "app/tools/tool_values.h"

namespace nimbril {

std::optional<ToolValue> ToolValue::coerced(const ToolFieldKind& kind) const {
    const auto* text = as<Text>();
    const auto* choice = as<Choice>();
    const auto* files = as<Files>();
    const auto* pairs = as<Pairs>();
    if (kind.is<ToolFieldKind::Text>() || kind.is<ToolFieldKind::Code>() || kind.is<ToolFieldKind::Color>()) {
        if (text) return *this;
        if (choice) return ToolValue::text(choice->option);
        return std::nullopt;
    }
    if (kind.is<ToolFieldKind::Choice>()) {
        if (choice) return *this;
        if (text) return ToolValue::choice(text->text.str());
        return std::nullopt;
    }
    if (kind.is<ToolFieldKind::Number>()) {
        if (as<double>()) return *this;
        return std::nullopt;
    }
    if (kind.is<ToolFieldKind::Toggle>()) {
        if (as<bool>()) return *this;
        return std::nullopt;
    }
    if (kind.is<ToolFieldKind::File>()) {
        if (files) return *this;
        if (pairs && pairs->pairs.empty()) return ToolValue::files({});
        return std::nullopt;
    }
    // Pairs.
    if (pairs) return *this;
    if (files && files->urls.empty()) return ToolValue::pairs({});
    return std::nullopt;
}

std::optional<std::string> ToolValues::text(const std::string& id) const {
    const ToolValue* value = find(id);
    if (!value) return std::nullopt;
    if (const auto* text = value->as<ToolValue::Text>()) return text->text.str();
    return std::nullopt;
}

std::optional<ToolText> ToolValues::sharedText(const std::string& id) const {
    const ToolValue* value = find(id);
    if (!value) return std::nullopt;
    if (const auto* text = value->as<ToolValue::Text>()) return text->text;
    return std::nullopt;
}

std::vector<std::string> ToolValues::allFiles() const {
    std::vector<std::string> files;
    for (const auto& [id, value] : values)
        if (const auto* held = value.as<ToolValue::Files>())
            files.insert(files.end(), held->urls.begin(), held->urls.end());
    return files;
}

const ToolValue* ToolValues::find(const std::string& id) const {
    const auto found = values.find(id);
    return found == values.end() ? nullptr : &found->second;
}

}  // namespace nimbril
