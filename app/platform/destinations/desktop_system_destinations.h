#pragma once

#include "app/platform/destinations/system_destinations.h"

namespace nimbril {

// The desktop's own openers: web pages through the person's browser (QDesktopServices),
// settings places through the first installed settings program, applications through their
// desktop entry. Programs are started with an argument list, never through a shell.
class DesktopSystemDestinations final : public SystemDestinations {
public:
    void open(std::string_view address) override;
    void openApp(std::string_view appID) override;
    void openFirstInstalledApp(const std::vector<std::string>& appIDs) override;
    void openAppLink(std::string_view url) override;
    void openCalendarEvent(std::string_view eventID) override;
    void openFolder(const std::filesystem::path& folder) override;

private:
    // False when no desktop entry has that id.
    bool launchApp(std::string_view appID);
};

}  // namespace nimbril
