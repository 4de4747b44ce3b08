#pragma once

#include <filesystem>
#include <functional>
#include <string>

namespace nimbril {

// Starting the application when the person logs in: an autostart entry in
// "$XDG_CONFIG_HOME/autostart/nimbril.desktop", present meaning on. A desktop asks no approval,
// so that state never arises here. A run under a profile reads the state but never changes it.
// Main thread only.
class LaunchAtLogin {
public:
    struct Status {
        enum class Kind { disabled, enabled, requiresApproval, failed };
        Kind kind = Kind::disabled;
        // For `failed`: the sentence saying what went wrong.
        std::string message;

        friend bool operator==(const Status&, const Status&) = default;
    };

    // `program`: the executable the entry starts.
    LaunchAtLogin(std::filesystem::path entryFile, std::filesystem::path program, bool profileActive);

    static std::filesystem::path entryFile(const std::filesystem::path& configHome);
    // The entry's text, the program quoted for the desktop's command line.
    static std::string entryText(const std::filesystem::path& program);

    const Status& status() const { return m_status; }
    void setEnabled(bool on);
    // Reads the entry again, for a change made outside the application.
    void refresh();

    // Told after each change of the status (a failure with the same sentence is no change).
    std::function<void()> onChange = [] {};

private:
    Status readStatus() const;
    void setStatus(Status status);

    std::filesystem::path m_entryFile;
    std::filesystem::path m_program;
    bool m_profileActive;
    Status m_status;
};

}  // namespace nimbril
