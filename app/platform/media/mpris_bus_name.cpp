#include "app/platform/media/mpris_bus_name.h"

namespace nimbril {

std::optional<std::string> mprisPlayerSuffix(std::string_view busName) {
    if (!busName.starts_with(kMprisBusPrefix)) return std::nullopt;
    std::string_view suffix = busName.substr(kMprisBusPrefix.size());
    if (const auto instance = suffix.find(".instance"); instance != std::string_view::npos)
        suffix = suffix.substr(0, instance);
    if (suffix.empty()) return std::nullopt;
    return std::string(suffix);
}

}  // namespace nimbril
