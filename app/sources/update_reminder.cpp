#include "app/sources/update_reminder.h"

#include "app/sources/vesk_draft.h"

namespace nimbril::UpdateReminder {

VeskPayload payload(const std::string& version, const std::string& current, std::int64_t seq, double now) {
    VeskDraft draft;
    draft.key = "update";
    draft.state = VeskState::Idle;
    draft.title = "Nimbril " + version + " is out";
    draft.subtitle = "You have " + current;
    draft.icon = kIcon;
    draft.content = messageStatContent();
    draft.actions = {VeskAction::button("update", "Update…", VeskAction::Role::Primary)};
    return draft.payload(kSourceID, seq, now);
}

const VeskSource& source() {
    static const VeskSource made{kSourceID, "Nimbril", std::string(kIcon), std::nullopt};
    return made;
}

}  // namespace nimbril::UpdateReminder
