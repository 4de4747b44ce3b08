#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/layout/default_placement.h"
#include "app/notch/edit/add_group.h"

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
    std::vector<std::string> missing;       // what it still needs; the first is shown
    std::optional<std::string> permission;  // present when the system asks the person first

    // The short note under the entry: what is missing, else that it needs setting up, else that
    // the system asks first; none when it is ready.
    std::optional<std::string> needs() const;
    // The dock group: a fixed table of ids first, then by kind and category.
    AddGroup group() const;

    friend bool operator==(const CatalogEntry&, const CatalogEntry&) = default;
};

}  // namespace nimbril
