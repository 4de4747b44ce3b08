#include "app/onboarding/scenes/google_calendar_sample_extension.h"

#include <string>
#include <vector>

namespace nimbril::GoogleCalendarSampleExtension {

InstalledExtension make(double now) {
    InstalledExtension item;
    item.manifest.id = "dev.nimbril.google-calendar";
    item.manifest.title = "Google Calendar";
    item.manifest.icon = "calendar";
    item.manifest.description = "Your next meeting, with its Meet link.";
    item.manifest.author = "Nimbril";
    item.manifest.version = "1.0.0";
    item.origin = InstalledExtension::Origin::bundled;
    item.isEnabled = true;
    item.status = InstalledExtension::Running{};
    item.cpuMillisecondsLastHour = 90;
    item.heapBytes = 2'100'000;
    item.lastRunAt = now - 20;
    item.manifest.permissions = ExtensionPermissions{std::vector<std::string>{"calendar.google.com"}, {}, {}};
    PreferenceDefinition address;
    address.name = "address";
    address.title = "Secret address";
    address.type = PreferenceDefinition::Kind::password;
    address.required = true;
    address.placeholder = "https://calendar.google.com/calendar/ical/\u2026/basic.ics";
    address.description = "Google Calendar\u2019s settings, under Integrate calendar: Secret address in iCal format.";
    item.manifest.preferences = std::vector<PreferenceDefinition>{address};
    return item;
}

}  // namespace nimbril::GoogleCalendarSampleExtension
