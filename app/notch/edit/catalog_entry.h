#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/layout/default_placement.h"

namespace nimbril {

// Something the person can add to the notch, described alike to the layout editor, the search
// and the first run: a built-in source, an extension or a tool.
struct CatalogEntry {
    enum class Kind { builtin, extension, tool };

    std::string id;  // the key placed in the layout
    std::string title;
    std::string icon;
    std::string summary;
    Kind kind = Kind::builtin;
    std::string category;  // the producer's category word
    std::optional<DefaultPlacement> defaultPlacement;
    bool needsSetup = false;
    std::vector<std::string> missing;  // what it still needs; the first is shown
    std::optional<std::string> permission;

    friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
};

}  // namespace nimbril
