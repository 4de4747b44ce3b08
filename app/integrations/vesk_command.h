#pragma once

#include "app/platform/process/process_runner.h"

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include "app/base/result.h"

namespace nimbril {

// Whether `vesk` can be typed in a terminal: the link on the PATH and what it points to.
struct VeskCommandStatus {
    enum class Kind { taken, unavailable, notLinked, linked };
    Kind kind = Kind::notLinked;
    std::string path;  // for `taken`: what occupies the name

    friend bool operator==(const VeskCommandStatus&, const VeskCommandStatus&) = default;
};

struct VeskCommandError {
    enum class Kind { taken, failed, notInThisBuild, cancelled, fileSystem };
    Kind kind = Kind::failed;
    std::string text;  // the path, the message or the file system's sentence

    // Empty for `cancelled`, which callers show as nothing.
    std::string description() const;
    friend bool operator==(const VeskCommandError&, const VeskCommandError&) = default;
};

template <class T>
using VeskCommandResult = Result<T, VeskCommandError>;

// Keeps a copy of the bundled tool in <support>/bin/vesk, refreshes it, and links it onto the
// PATH. A link folder the person cannot write to is handled through the system's
// administrator prompt, with the paths passed as arguments, never inside a shell line.
class VeskCommand {
public:
    static constexpr const char* kAdministratorProgram = "/usr/bin/pkexec";

    // The app passes bundledProgram("vesk"), <support root>/bin/vesk and defaultLinkDirectory().
    VeskCommand(std::optional<std::filesystem::path> bundled, std::filesystem::path copy,
                std::filesystem::path linkDirectory, ProcessRunner& runner);
    ~VeskCommand();

    // ~/.local/bin: on the PATH of most desktops, and the person's own to write.
    static std::filesystem::path defaultLinkDirectory(const std::filesystem::path& home) {
        return home / ".local" / "bin";
    }

    const VeskCommandStatus& status() const { return m_status; }
    std::filesystem::path link() const { return m_linkDirectory / "vesk"; }
    const std::filesystem::path& copy() const { return m_copy; }

    void refresh();
    // Makes sure the copy holds the current tool; returns its path.
    VeskCommandResult<std::filesystem::path> installCopy();
    // At launch: refreshes a copy that exists; never places the first one.
    void updateCopyIfInstalled();
    // Both report once, after the status was recomputed from what is on disk.
    void linkOntoPath(std::function<void(VeskCommandResult<void>)> done);
    void unlinkFromPath(std::function<void(VeskCommandResult<void>)> done);

    void setOnStatusChanged(std::function<void()> onChanged) { m_onChanged = std::move(onChanged); }

    // Pure rules, public for tests.
    VeskCommandStatus computeStatus() const;
    bool isNimbrilsLink(const std::filesystem::path& link) const;
    // Whether `folder` is one of the folders of a PATH value, compared as written but for a
    // trailing "/"; relative and empty entries never count.
    static bool isOnSearchPath(const std::filesystem::path& folder, std::string_view searchPath);
    // The administrator run's result: 126 is the person dismissing the prompt.
    static VeskCommandResult<void> administratorOutcome(const ProcessOutcome& outcome);

private:
    std::optional<std::filesystem::path> resolvedLink(const std::filesystem::path& link) const;
    bool hasBundledTool() const;
    void runAsAdministrator(std::vector<std::string> arguments, std::function<void(VeskCommandResult<void>)> done);
    void finish(VeskCommandResult<void> failure, const std::function<void(VeskCommandResult<void>)>& done);
    void setStatus(VeskCommandStatus status);

    std::optional<std::filesystem::path> m_bundled;
    std::filesystem::path m_copy;
    std::filesystem::path m_linkDirectory;
    ProcessRunner& m_runner;
    VeskCommandStatus m_status;
    std::function<void()> m_onChanged;
    std::shared_ptr<bool> m_alive = std::make_shared<bool>(true);
};

}  // namespace nimbril
