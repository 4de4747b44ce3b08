#include "app/runtime/extension_install_review.h"

#include "app/base/text_trim.h"
#include "app/model/unicode_text.h"

namespace nimbril {
namespace {

bool nonEmpty(const std::optional<std::vector<std::string>>& list) { return list && !list->empty(); }

// An absent author is the empty one; line breaks are not trimmed.
std::string comparableAuthor(const std::optional<std::string>& author) {
    return lowercased(trimmedHorizontalSpace(author.value_or(std::string())));
}

}  // namespace

std::vector<std::string> ExtensionInstallReview::signIns() const {
    std::vector<std::string> shown;
    if (!manifest.oauth) return shown;
    // The table is ordered by name already; each name gives way to its title.
    for (const auto& [name, provider] : *manifest.oauth) shown.push_back(provider.title.value_or(name));
    return shown;
}

bool ExtensionInstallReview::goesBeyondTheNetwork() const {
    return manifest.permissions && (nonEmpty(manifest.permissions->exec) || nonEmpty(manifest.permissions->files));
}

bool ExtensionInstallReview::fromAnotherAuthor() const {
    if (!replaces) return false;
    return comparableAuthor(replaces->author) != comparableAuthor(manifest.author);
}

}  // namespace nimbril
