#include "app/sources/builtins/calendar/calendar_payloads.h"

#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/design/formatting.h"

namespace nimbril::CalendarPayloads {
namespace {

using Phase = MeetingPlanner::Phase;
using Role = VeskAction::Role;

bool isLineBreak(char32_t c) { return (c >= 0x0A && c <= 0x0D) || c == 0x85 || c == 0x2028 || c == 0x2029; }

// The time of day alone, in the person's short style.
std::string timeText(double moment) {
    return Formatting::string(TypedValue::date(moment), Formatting::Density::regular);
}

VeskState stateOf(Phase phase) {
    switch (phase) {
        case Phase::later:
            return VeskState::Idle;
        case Phase::soon:
            return VeskState::Running;
        case Phase::starting:
            return VeskState::Attention;
        case Phase::inProgress:
            return VeskState::Running;
    }
    return VeskState::Idle;
}

VeskDraft card(std::string title, std::optional<std::string> subtitle, std::string icon, LayoutContent content) {
    VeskDraft draft;
    draft.key = std::string(kNextKey);
    draft.state = VeskState::Idle;
    draft.title = std::move(title);
    draft.subtitle = std::move(subtitle);
    draft.icon = std::move(icon);
    draft.content = std::move(content);
    return draft;
}

VeskAction allowAccess() {
    return VeskAction::button("allow", "Allow Access", Role::Primary, "calendar.badge.checkmark");
}
VeskAction openSettings() { return VeskAction::button("settings", "Open Settings", Role::Primary, "gearshape"); }
VeskAction addAccount() {
    return VeskAction::button("accounts", "Add Account", Role::Primary, "person.crop.circle.badge.plus");
}

// Texts that name the desktop's own places take their Linux names.
constexpr std::string_view kNoAccounts = "No calendar accounts on this computer";
constexpr std::string_view kAddAccounts = "Add Google or Nextcloud in Online Accounts";
constexpr std::string_view kCannotRead = "Nimbril can\u2019t read your calendar";
constexpr std::string_view kChooseFullAccess = "Choose Full Access in Privacy settings";
constexpr std::string_view kRestricted = "Calendar access is restricted";
constexpr std::string_view kAdministrator = "This computer\u2019s administrator manages it";
constexpr std::string_view kAccessOff = "Calendar access is off";

}  // namespace

std::optional<std::string> shortPlace(std::string_view location) {
    // The first non-empty line; a text of line breaks alone has no place rather than a blank one.
    std::optional<std::string_view> firstLine;
    std::size_t start = 0;
    std::size_t pos = 0;
    while (true) {
        const std::size_t at = pos;
        const bool atEnd = at == location.size();
        if (!atEnd && !isLineBreak(decodeUtf8(location, pos))) continue;
        if (at > start) {
            firstLine = location.substr(start, at - start);
            break;
        }
        if (atEnd) break;
        start = pos;
    }
    if (!firstLine) return std::nullopt;
    const std::string_view trimmed = trimmedHorizontalSpace(*firstLine);
    if (trimmed.empty() || trimmed.find("://") != std::string_view::npos) return std::nullopt;
    return std::string(trimmed);
}

std::string joined(std::string_view a, const std::optional<std::string>& b) {
    if (!b) return std::string(a);
    return std::string(a) + " \u00B7 " + *b;
}

const VeskAction& datesOnly() {
    static const VeskAction shared = VeskAction::button("datesOnly", "Dates Only", Role::Default, std::nullopt);
    return shared;
}

VeskDraft meeting(const MeetingEvent& event, Phase phase, double lead) {
    const std::optional<std::string> place =
        event.join ? std::optional<std::string>(std::string(displayName(event.join->service)))
                   : (event.location ? shortPlace(*event.location) : std::nullopt);
    const bool underWay = phase == Phase::inProgress;
    CountdownContent countdown;
    VeskDraft draft;
    if (underWay) {
        countdown.target = event.end;
        countdown.startedAt = event.start;
        draft = card(event.title, joined("Ends at " + timeText(event.end), place), "hourglass", countdown);
        draft.facts.push_back({"Started", TypedValue::date(event.start)});
    } else {
        countdown.target = event.start;
        countdown.startedAt = event.start - lead;
        draft = card(event.title, joined(timeText(event.start), place), "calendar", countdown);
        draft.facts.push_back({"Ends", TypedValue::date(event.end)});
    }
    if (event.join && event.location)
        if (auto where = shortPlace(*event.location)) draft.facts.push_back({"Where", TypedValue::text(*where)});
    if (event.calendar) draft.facts.push_back({"Calendar", TypedValue::text(*event.calendar)});
    draft.state = stateOf(phase);
    if (event.join) {
        VeskAction join = VeskAction::button("join", "Join", Role::Primary, "video.fill");
        // An app link goes back to the source, which hands it to the desktop's handler.
        if (event.join->isWeb()) join.url = event.join->url;
        draft.actions.push_back(std::move(join));
    }
    draft.actions.push_back(VeskAction::button("open", "Show in Calendar", Role::Default, "calendar"));
    return draft;
}

VeskDraft clear(const std::optional<MeetingEvent>& tomorrow) {
    VeskDraft draft = tomorrow ? card("No more meetings today", "Tomorrow: " + tomorrow->title, "calendar",
                                      StatContent{TypedValue::date(tomorrow->start), {}, {}, {}, {}})
                               : card("No more meetings today", std::nullopt, "calendar", messageStatContent());
    draft.actions.push_back(VeskAction::button("open", "Open Calendar", Role::Default, "calendar"));
    return draft;
}

VeskDraft access(Access state) {
    switch (state) {
        case Access::notAsked: {
            VeskDraft draft = card("See your next meeting here", "From the Calendar app on this computer", "calendar",
                                   messageStatContent());
            draft.actions.push_back(allowAccess());
            return draft;
        }
        case Access::off: {
            VeskDraft draft =
                card(std::string(kAccessOff), "Turn it on in Privacy settings", "calendar", messageStatContent());
            draft.actions.push_back(openSettings());
            return draft;
        }
        case Access::writeOnly: {
            VeskDraft draft =
                card(std::string(kCannotRead), std::string(kChooseFullAccess), "calendar", messageStatContent());
            draft.actions.push_back(openSettings());
            return draft;
        }
        case Access::restricted:
            break;
    }
    return card(std::string(kRestricted), std::string(kAdministrator), "calendar.badge.exclamationmark",
                messageStatContent());
}

VeskDraft noAccounts() {
    VeskDraft draft =
        card(std::string(kNoAccounts), std::string(kAddAccounts), "calendar.badge.plus", messageStatContent());
    draft.actions.push_back(addAccount());
    return draft;
}

MonthNotice notice(Access state) {
    switch (state) {
        case Access::notAsked:
            return MonthNotice("Show your events",
                               "From the Calendar app on this computer, Google and Nextcloud accounts included",
                               {allowAccess(), datesOnly()});
        case Access::off:
            return MonthNotice(std::string(kAccessOff), "Turn it on in Privacy settings to see your events",
                               {openSettings(), datesOnly()});
        case Access::writeOnly:
            return MonthNotice(std::string(kCannotRead), std::string(kChooseFullAccess), {openSettings(), datesOnly()});
        case Access::restricted:
            break;
    }
    return MonthNotice(std::string(kRestricted), std::string(kAdministrator), {datesOnly()});
}

MonthNotice noAccountsNotice() {
    return MonthNotice(std::string(kNoAccounts), std::string(kAddAccounts), {addAccount(), datesOnly()});
}

}  // namespace nimbril::CalendarPayloads
