#include "app/tools/tool_field.h"

#include <array>

#include "app/base/enum_names.h"

namespace nimbril {
namespace {

constexpr std::array<std::string_view, 8> kKindNames{"code", "file",   "choice", "number",
                                                     "text", "toggle", "pairs",  "color"};
constexpr std::array<std::string_view, 3> kWidthNames{"full", "half", "third"};

}  // namespace

std::string_view ToolFieldKind::name() const { return kKindNames[value.index()]; }

std::string_view name(ToolField::Width width) { return enumName(kWidthNames, width); }

std::optional<ToolField::Width> toolFieldWidthNamed(std::string_view word) {
    for (std::size_t i = 0; i < kWidthNames.size(); ++i)
        if (kWidthNames[i] == word) return static_cast<ToolField::Width>(i);
    return std::nullopt;
}

std::optional<ToolValue> ToolCondition::satisfyingValue() const {
    if (values.empty()) return std::nullopt;
    const std::string& first = values.front();
    if (first == "true") return ToolValue::flag(true);
    if (first == "false") return ToolValue::flag(false);
    return ToolValue::choice(first);
}

}  // namespace nimbril
