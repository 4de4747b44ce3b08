#include "app/settings/support/extension_browser.h"

#include "app/model/unicode_text.h"
#include "app/runtime/catalog_version.h"
#include "app/settings/support/access_section.h"

namespace nimbril {
namespace {

std::vector<std::string> wordsOf(std::string_view query) {
    std::vector<std::string> words;
    const std::string lower = lowercased(query);
    std::size_t start = 0;
    while (start <= lower.size()) {
        const std::size_t end = std::min(lower.find(' ', start), lower.size());
        if (end > start) words.push_back(lower.substr(start, end - start));
        start = end + 1;
    }
    return words;
}

std::string searchText(const DirectoryListing& entry) {
    std::string text = entry.title + " " + entry.author + " " + entry.owner() + " " + entry.description.value_or("");
    if (entry.categories)
        for (const std::string& category : *entry.categories) text += " " + category;
    return lowercased(text);
}

std::string joined(const std::vector<std::string>& items) {
    std::string text;
    for (const std::string& item : items) text += (text.empty() ? "" : ", ") + item;
    return text;
}

bool present(const std::optional<std::vector<std::string>>& list) { return list && !list->empty(); }

}  // namespace

std::vector<const DirectoryListing*> ExtensionBrowser::shown(const std::vector<DirectoryListing>& entries) const {
    const std::vector<std::string> words = wordsOf(query);
    std::vector<const DirectoryListing*> kept;
    for (const DirectoryListing& entry : entries) {
        const std::string text = words.empty() ? std::string() : searchText(entry);
        bool all = true;
        for (const std::string& word : words) all = all && text.find(word) != std::string::npos;
        if (all) kept.push_back(&entry);
    }
    return kept;
}

const DirectoryListing* ExtensionBrowser::selected(const std::vector<DirectoryListing>& entries) const {
    const auto list = shown(entries);
    if (list.empty()) return nullptr;
    if (selectedID)
        for (const DirectoryListing* entry : list)
            if (entry->id == *selectedID) return entry;
    return list.front();
}

void ExtensionBrowser::choose(std::string id) {
    selectedID = std::move(id);
    failure.reset();
}

std::string ExtensionBrowser::nothingMatches() const { return "Nothing matches “" + query + "”."; }

const InstalledExtension* ExtensionBrowser::installedCopy(const DirectoryListing& entry,
                                                          const std::vector<InstalledExtension>& installed) {
    for (const InstalledExtension& item : installed)
        if (item.manifest.id == entry.id) return &item;
    return nullptr;
}

bool ExtensionBrowser::isUpdate(const DirectoryListing& entry, const std::vector<InstalledExtension>& installed) {
    const InstalledExtension* copy = installedCopy(entry, installed);
    return copy && CatalogVersion::isNewer(entry.version, copy->manifest.version);
}

std::optional<std::string> ExtensionBrowser::badge(const DirectoryListing& entry,
                                                   const std::vector<InstalledExtension>& installed) {
    if (!installedCopy(entry, installed)) return std::nullopt;
    return isUpdate(entry, installed) ? "Update" : "Installed";
}

std::vector<ExtensionBrowser::Fact> ExtensionBrowser::facts(const DirectoryListing& entry) {
    const auto& permissions = entry.permissions;
    std::vector<std::string> network;
    if (permissions && permissions->network)
        for (const std::string& item : *permissions->network) network.push_back(AccessSection::hostDescription(item));
    std::vector<Fact> facts{{"It can reach", "network", network.empty() ? "Nothing on the internet" : joined(network)}};
    if (permissions && present(permissions->exec))
        facts.push_back({"It can run", "terminal", joined(*permissions->exec)});
    if (permissions && present(permissions->files))
        facts.push_back({"It reads and writes", "folder", joined(*permissions->files)});
    if (present(entry.tools)) facts.push_back({"Tools", "wrench.and.screwdriver", joined(*entry.tools)});
    return facts;
}

ExtensionBrowser::Button ExtensionBrowser::button(const DirectoryListing& entry,
                                                  const std::vector<InstalledExtension>& installed) const {
    const bool update = isUpdate(entry, installed);
    if (installedCopy(entry, installed) && !update) return {"Installed", false, false};
    if (downloading == entry.id) return {"Downloading…", true, false};
    return {update ? "Update" : "Install", true, !downloading};
}

std::string ExtensionBrowser::symbol(const DirectoryListing& entry) {
    return entry.icon ? *entry.icon : std::string(kDefaultSymbol);
}

std::optional<std::string> ExtensionBrowser::repositoryPage(const DirectoryListing& entry,
                                                            std::string_view webAddress) {
    if (entry.repo.empty() || webAddress.empty()) return std::nullopt;
    return std::string(webAddress) + entry.repo;
}

}  // namespace nimbril
