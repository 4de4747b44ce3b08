#include "app/model/layout.h"

#include "app/base/enum_names.h"

namespace nimbril {

namespace {
constexpr std::array<std::string_view, 13> kNames = {"stat",      "progress", "session", "list",      "score",
                                                     "countdown", "media",    "meter",   "checklist", "note",
                                                     "month",     "files",    "clips"};
}  // namespace

std::string_view rawValue(Layout layout) { return enumName(kNames, layout); }

std::optional<Layout> layoutFromName(std::string_view name) { return enumFromName<Layout>(kNames, name); }

}  // namespace nimbril
