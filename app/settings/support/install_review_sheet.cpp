#include "app/settings/support/install_review_sheet.h"

#include "app/base/enum_names.h"
#include "app/settings/support/access_section.h"

namespace nimbril {

namespace {

constexpr std::array<std::string_view, 10> kBlockKindNames = {
    "authorWarning", "beyondTheNetwork", "programs", "files",    "network",
    "signIns",       "reads",            "admins",   "replaced", "enforcement"};

using List = std::optional<std::vector<std::string>>;

// An absent record or list is an empty list.
std::vector<std::string> listOrEmpty(const std::optional<ExtensionPermissions>& permissions,
                                     List ExtensionPermissions::*member) {
    if (!permissions || !((*permissions).*member)) return {};
    return *((*permissions).*member);
}

using Block = InstallReviewSheet::Block;
using Kind = InstallReviewSheet::BlockKind;

Block section(Kind kind, std::string title, std::string symbol, const std::vector<std::string>& items,
              const std::set<std::string>& plain, std::optional<std::string> empty = std::nullopt) {
    Block block{kind, {}, std::move(title), std::move(symbol), {}, std::move(empty)};
    for (const std::string& item : items) block.items.push_back({item, plain.contains(item)});
    return block;
}

Block allPlain(Kind kind, std::string title, std::string symbol, const std::vector<std::string>& items) {
    return section(kind, std::move(title), std::move(symbol), items, std::set<std::string>(items.begin(), items.end()));
}

Block sentence(Kind kind, std::string text, std::string symbol = {}) {
    return Block{kind, std::move(text), {}, std::move(symbol), {}, std::nullopt};
}

}  // namespace

std::vector<Block> InstallReviewSheet::blocks(const ExtensionInstallReview& review) {
    const ExtensionManifest& manifest = review.manifest;
    const auto exec = listOrEmpty(manifest.permissions, &ExtensionPermissions::exec);
    const auto files = listOrEmpty(manifest.permissions, &ExtensionPermissions::files);
    const auto network = listOrEmpty(manifest.permissions, &ExtensionPermissions::network);
    std::vector<Block> blocks;
    if (review.fromAnotherAuthor() && review.replaces)
        blocks.push_back(sentence(Kind::authorWarning,
                                  "Someone else made the " + review.replaces->title +
                                      " you have. This one would take over its settings and saved keys.",
                                  "exclamationmark.triangle.fill"));
    if (review.goesBeyondTheNetwork())
        blocks.push_back(sentence(Kind::beyondTheNetwork, beyondTheNetwork(!exec.empty(), !files.empty()),
                                  "exclamationmark.triangle.fill"));
    if (!exec.empty()) blocks.push_back(section(Kind::programs, "It can run", "terminal", exec, {}));
    if (!files.empty()) blocks.push_back(section(Kind::files, "It can read and write", "folder", files, {}));
    std::vector<std::string> worded;
    for (const std::string& raw : network) worded.push_back(wordedNetworkEntry(raw));
    std::set<std::string> plain(worded.begin(), worded.end());
    for (const std::string& raw : network) plain.erase(raw);
    blocks.push_back(section(Kind::network, "It can reach", "network", worded, plain,
                             network.empty() ? std::optional<std::string>("Nothing on the internet") : std::nullopt));
    if (auto signIns = review.signIns(); !signIns.empty())
        blocks.push_back(allPlain(Kind::signIns, "It signs in to", "person.badge.key", signIns));
    if (manifest.access) {
        std::vector<std::string> reads{manifest.access->reads};
        if (manifest.access->changes) reads.push_back(*manifest.access->changes);
        blocks.push_back(allPlain(Kind::reads, "Once connected, it reads", "eye", reads));
        std::vector<std::string> ways;
        for (const auto& way : manifest.access->ways) ways.push_back(wayLine(way));
        blocks.push_back(allPlain(Kind::admins, "What admins can see, as its maker says", "person.2", ways));
    }
    if (review.replaces)
        blocks.push_back(sentence(Kind::replaced, replacesWords(*review.replaces), "arrow.triangle.2.circlepath"));
    blocks.push_back(sentence(Kind::enforcement, std::string(kEnforcementNote)));
    return blocks;
}

std::string InstallReviewSheet::byline(const ExtensionManifest& manifest) {
    std::string by = manifest.author && !manifest.author->empty() ? "by " + *manifest.author : "Author not given";
    return by + " · " + manifest.id;
}

std::string InstallReviewSheet::confirmTitle(const ExtensionInstallReview& review) {
    return review.replaces ? "Replace" : "Install";
}

std::string InstallReviewSheet::icon(const ExtensionManifest& manifest) {
    return manifest.icon ? *manifest.icon : std::string(kDefaultIcon);
}

std::string InstallReviewSheet::beyondTheNetwork(bool programs, bool files) {
    if (programs && files) return "It asks to run programs and to read and write files on this computer.";
    if (programs) return "It asks to run programs on this computer.";
    return "It asks to read and write files on this computer.";
}

std::string InstallReviewSheet::wordedNetworkEntry(std::string_view raw) { return AccessSection::hostDescription(raw); }

std::string InstallReviewSheet::wayLine(const ServiceAccess::Way& way) {
    std::string line = way.title + " (" + (way.owner == "account" ? "belongs to the account" : "personal") + "): ";
    if (way.approval) line += *way.approval + " ";
    return line + way.admins;
}

std::string InstallReviewSheet::replacesWords(const ExtensionInstallReview::Replaced& replaced) {
    std::string words = "Replaces the " + replaced.title;
    if (replaced.version) words += " " + *replaced.version;
    words += " you have";
    if (replaced.author && !replaced.author->empty()) words += ", by " + *replaced.author;
    return words + ". Its settings and saved keys stay.";
}

std::string_view rawValue(InstallReviewSheet::BlockKind kind) { return enumName(kBlockKindNames, kind); }

}  // namespace nimbril
