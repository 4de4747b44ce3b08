#include "app/shell/whats_new.h"

#include "app/platform/defaults/defaults_store.h"
#include "app/runtime/catalog_version.h"
#include "app/sources/vesk_draft.h"

namespace nimbril::WhatsNew {

std::optional<std::string> updatedFrom(const std::string& current, DefaultsStore& defaults) {
    const std::optional<std::string> previous = defaults.stringValue(kLastLaunchedKey);
    defaults.set(kLastLaunchedKey, current);
    if (!previous || !CatalogVersion::isNewer(current, *previous)) return std::nullopt;
    return previous;
}

std::optional<VeskPayload> vesk(const std::string& version, const std::optional<std::string>& changelog, double now) {
    if (!changelog) return std::nullopt;
    VeskDraft draft;
    draft.key = "whats-new";
    draft.state = VeskState::Idle;
    draft.title = "Nimbril " + version;
    draft.subtitle = "Updated just now";
    draft.icon = kIcon;
    draft.content = messageStatContent();
    VeskAction button = VeskAction::button("whats-new", "What’s New", VeskAction::Role::Primary);
    button.url = changelog;
    draft.actions = {button};
    draft.url = changelog;
    return draft.payload(kSourceID, 1, now);
}

}  // namespace nimbril::WhatsNew
