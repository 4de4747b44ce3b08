#pragma once

#include <functional>
#include <memory>
#include <string>

#include "app/platform/destinations/system_destinations.h"

namespace nimbril {

class ProgramStarter;

// The desktop's own openers: web pages through the person's browser (QDesktopServices),
// settings places through the running desktop's own settings program, applications through
// their desktop entry. Programs are found on the application's PATH and started with an argument
// list, never through a shell, away from the main thread.
class DesktopSystemDestinations final : public SystemDestinations {
public:
    struct Ports {
        ProgramStarter& programs;
        // XDG_CURRENT_DESKTOP and PATH as the application started with them.
        std::string currentDesktop;
        std::string searchPath;
    };

    explicit DesktopSystemDestinations(Ports ports);
    ~DesktopSystemDestinations() override;

    void open(std::string_view address) override;
    bool canOpen(std::string_view address) const override;
    void openApp(std::string_view appID) override;
    void openFirstInstalledApp(const std::vector<std::string>& appIDs) override;
    void openAppLink(std::string_view url) override;
    void openCalendarEvent(std::string_view eventID) override;
    void openFolder(const std::filesystem::path& folder) override;

private:
    // The settings place's programs that are installed, in the order to try them.
    std::vector<Destination::Command> installedSettings(std::string_view place) const;
    // False when no desktop entry has that id.
    bool launchApp(std::string_view appID);
    void start(const std::vector<Destination::Command>& commands, std::function<void(bool)> started = {});

    Ports m_ports;
    // Held weakly by a start's answer, which may come after this object is gone.
    std::shared_ptr<DesktopSystemDestinations*> m_self;
};

}  // namespace nimbril
