#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/installed_extension.h"
#include "app/system/directory_listing.h"

namespace nimbril {

// What the directory browser shows, derived anew from the catalog's listings, the installed
// extensions and its own four view states: the entries matching the search, the selected one,
// each entry's badge, the selected entry's facts and its install button.
struct ExtensionBrowser {
    struct Fact {
        std::string title;
        std::string symbol;
        std::string text;  // the items joined with ", ", or the empty text
        friend bool operator==(const Fact&, const Fact&) = default;
    };
    struct Button {
        std::string title;
        bool prominent = false;
        bool enabled = false;
        friend bool operator==(const Button&, const Button&) = default;
    };

    static constexpr std::string_view kDefaultSymbol = "puzzlepiece.extension";
    static constexpr std::string_view kNote =
        "Every version in the directory was reviewed before it was listed, and Nimbril checks the file is "
        "that one before installing.";
    static constexpr double kMaxAgeSeconds = 600;

    std::string query;
    std::optional<std::string> selectedID;
    std::optional<std::string> downloading;
    std::optional<std::string> failure;

    // The listings whose search text holds every word of the query, in the catalog's order.
    std::vector<const DirectoryListing*> shown(const std::vector<DirectoryListing>& entries) const;
    // The chosen entry when shown, else the first shown; none when nothing is shown.
    const DirectoryListing* selected(const std::vector<DirectoryListing>& entries) const;
    // Choosing an entry clears the last download's failure.
    void choose(std::string id);
    // "Nothing matches “<query>”." with the query as typed.
    std::string nothingMatches() const;

    static const InstalledExtension* installedCopy(const DirectoryListing& entry,
                                                   const std::vector<InstalledExtension>& installed);
    static bool isUpdate(const DirectoryListing& entry, const std::vector<InstalledExtension>& installed);
    // "Update", "Installed" or nothing.
    static std::optional<std::string> badge(const DirectoryListing& entry,
                                            const std::vector<InstalledExtension>& installed);
    static std::vector<Fact> facts(const DirectoryListing& entry);
    Button button(const DirectoryListing& entry, const std::vector<InstalledExtension>& installed) const;
    static std::string symbol(const DirectoryListing& entry);
    // The repository's page on the code host at `webAddress` (with its closing "/"); none for
    // an empty repo.
    static std::optional<std::string> repositoryPage(const DirectoryListing& entry, std::string_view webAddress);
};

}  // namespace nimbril
