#include "app/tools/tool_values.h"

namespace nimbril {

nlohmann::json ToolValue::json() const {
    if (const auto* text = std::get_if<Text>(&value)) return text->text;
    if (const auto* choice = std::get_if<Choice>(&value)) return choice->option;
    if (const auto* number = std::get_if<double>(&value)) return *number;
    if (const auto* flag = std::get_if<bool>(&value)) return *flag;
    return std::get<Files>(value).urls;
}

std::vector<std::string> ToolValues::allFiles() const {
    std::vector<std::string> files;
    for (const auto& [id, value] : values)
        if (const auto* held = std::get_if<ToolValue::Files>(&value.value))
            files.insert(files.end(), held->urls.begin(), held->urls.end());
    return files;
}

nlohmann::json ToolValues::json() const {
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [id, value] : values) object[id] = value.json();
    return object;
}

}  // namespace nimbril
