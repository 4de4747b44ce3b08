#pragma once

#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/runtime/extension_install_review.h"
#include "app/system/service_access.h"

namespace nimbril {

// What the install review sheet shows for one reviewed package, computed from the review alone:
// the header's byline, the blocks of its scrolling column in order (each only under its
// condition), the enforcement note and the confirm button's title.
struct InstallReviewSheet {
    enum class BlockKind {
        authorWarning,
        beyondTheNetwork,
        programs,
        files,
        network,
        signIns,
        reads,
        admins,
        replaced,
        enforcement,
    };

    // A warning or note is one sentence in `text`; a permission section has a title, a symbol,
    // its items and, for the network, the line shown when there are none.
    struct Block {
        BlockKind kind = BlockKind::network;
        std::string text;
        std::string title;
        std::string symbol;
        struct Item {
            std::string text;
            bool plain = false;  // normal font; the rest are raw names in monospace
            friend bool operator==(const Item&, const Item&) = default;
        };
        std::vector<Item> items;
        std::optional<std::string> empty;
        friend bool operator==(const Block&, const Block&) = default;
    };

    static constexpr std::string_view kDefaultIcon = "puzzlepiece.extension.fill";
    // Manifest permissions stay advisory, so the note says so rather than promise a refusal.
    static constexpr std::string_view kEnforcementNote =
        "Nimbril doesn’t enforce this list, so install extensions from people you trust.";

    static std::vector<Block> blocks(const ExtensionInstallReview& review);
    // "by <author>" or "Author not given", then " · " and the id.
    static std::string byline(const ExtensionManifest& manifest);
    // "Replace" when the package replaces an installed copy, else "Install".
    static std::string confirmTitle(const ExtensionInstallReview& review);
    static std::string icon(const ExtensionManifest& manifest);
    // Only meaningful when programs or files are asked for.
    static std::string beyondTheNetwork(bool programs, bool files);
    // One raw network entry in words: "*", a "{placeholder}", "*.host", else the entry.
    static std::string wordedNetworkEntry(std::string_view raw);
    static std::string wayLine(const ServiceAccess::Way& way);
    static std::string replacesWords(const ExtensionInstallReview::Replaced& replaced);
};

std::string_view rawValue(InstallReviewSheet::BlockKind kind);

}  // namespace nimbril
