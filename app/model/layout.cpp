#include "app/model/layout.h"

namespace nimbril {

namespace {
constexpr std::array<std::string_view, 13> kNames = {"stat",  "progress",  "session", "list", "score", "countdown", "media",
                                                     "meter", "checklist", "note",    "month", "files", "clips"};
}  // namespace

std::string_view rawValue(Layout layout) { return kNames[static_cast<std::size_t>(layout)]; }

std::optional<Layout> layoutFromName(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i)
        if (kNames[i] == name) return static_cast<Layout>(i);
    return std::nullopt;
}

}  // namespace nimbril
