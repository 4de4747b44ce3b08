#include "app/system/launch_at_login.h"

#include <system_error>

#include "app/platform/files/atomic_file.h"

namespace nimbril {
namespace {

// The desktop's command-line quoting (a double-quoted argument, with ", `, $ and \ escaped),
// then the entry's own escaping of backslashes, with % doubled for the field codes.
std::string quotedForExec(const std::string& path) {
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$') {
            quoted += "\\\\";
            quoted += c;
        } else if (c == '\\') {
            quoted += "\\\\\\\\";
        } else if (c == '%') {
            quoted += "%%";
        } else {
            quoted += c;
        }
    }
    return quoted + "\"";
}

}  // namespace

LaunchAtLogin::LaunchAtLogin(std::filesystem::path entryFile, std::filesystem::path program, bool profileActive)
    : m_entryFile(std::move(entryFile)), m_program(std::move(program)), m_profileActive(profileActive) {
    m_status = readStatus();
}

std::filesystem::path LaunchAtLogin::entryFile(const std::filesystem::path& configHome) {
    return configHome / "autostart" / "nimbril.desktop";
}

std::string LaunchAtLogin::entryText(const std::filesystem::path& program) {
    return "[Desktop Entry]\n"
           "Type=Application\n"
           "Name=Nimbril\n"
           "Comment=Live cards from your tools and agents in a notch at the top of the screen\n"
           "Exec=" +
           quotedForExec(program.string()) +
           "\n"
           "Terminal=false\n"
           "X-GNOME-Autostart-enabled=true\n";
}

LaunchAtLogin::Status LaunchAtLogin::readStatus() const {
    std::error_code ignored;
    return {std::filesystem::is_regular_file(m_entryFile, ignored) ? Status::Kind::enabled : Status::Kind::disabled,
            {}};
}

void LaunchAtLogin::setEnabled(bool on) {
    if (m_profileActive) return;
    std::error_code error;
    if (on) {
        std::filesystem::create_directories(m_entryFile.parent_path(), error);
        if (error) {
            setStatus({Status::Kind::failed, "The autostart folder could not be made: " + error.message() + "."});
            return;
        }
        // Desktop entries are 0644 like every other in the autostart folder.
        if (auto written = writeFileAtomically(m_entryFile, entryText(m_program), 0644); !written.ok()) {
            setStatus({Status::Kind::failed, written.error()});
            return;
        }
    } else {
        std::filesystem::remove(m_entryFile, error);
        if (error) {
            setStatus({Status::Kind::failed, "The autostart entry could not be removed: " + error.message() + "."});
            return;
        }
    }
    setStatus(readStatus());
}

void LaunchAtLogin::refresh() { setStatus(readStatus()); }

void LaunchAtLogin::setStatus(Status status) {
    if (status == m_status) return;
    m_status = std::move(status);
    onChange();
}

}  // namespace nimbril
