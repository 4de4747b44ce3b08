#include "app/integrations/vesk_command.h"

#include <cerrno>
#include <cstdio>
#include <cstring>

#include "app/platform/files/file_status.h"
#include "app/platform/random/secure_random.h"

namespace nimbril {
namespace fs = std::filesystem;

namespace {

// The person runs it; nobody else needs to read or run it.
constexpr fs::perms kToolMode = static_cast<fs::perms>(0700);
// The person may take their time with the prompt; past this the run counts as failed.
constexpr double kAdministratorTimeLimitSeconds = 300;

VeskCommandError fileSystemError(const std::string& what, const fs::path& path, const std::string& reason) {
    return {VeskCommandError::Kind::fileSystem, "Could not " + what + " " + path.string() + ": " + reason};
}

bool somethingAt(const fs::path& path) {
    std::error_code ec;
    return fs::exists(fs::symlink_status(path, ec));
}

// A missing folder the person could make themselves: its nearest existing parent is a
// writable folder. ~/.local/bin is often missing and must never go through the prompt.
bool canCreateFolder(fs::path folder) {
    std::error_code ec;
    folder = fs::absolute(folder, ec);
    while (!folder.empty() && !fs::exists(folder, ec)) {
        if (folder == folder.parent_path()) return false;
        folder = folder.parent_path();
    }
    return isWritableFolder(folder);
}

}  // namespace

std::string VeskCommandError::description() const {
    switch (kind) {
        case Kind::taken:
            return "Something else is already called vesk, at " + text + ". Nimbril left it alone.";
        case Kind::failed:
            return text.empty() ? "The vesk command couldn\u2019t be added." : text;
        case Kind::notInThisBuild:
            return "This build of Nimbril doesn\u2019t include the vesk command.";
        case Kind::cancelled:
            return {};
        case Kind::fileSystem:
            return text;
    }
    return text;
}

bool VeskCommand::isOnSearchPath(const fs::path& folder, std::string_view searchPath) {
    const fs::path wanted = folder.lexically_normal();
    while (!searchPath.empty()) {
        const std::size_t colon = searchPath.find(':');
        const std::string_view entry = searchPath.substr(0, colon);
        searchPath.remove_prefix(colon == std::string_view::npos ? searchPath.size() : colon + 1);
        if (!entry.starts_with('/')) continue;
        fs::path listed = fs::path(entry).lexically_normal();
        if (listed.filename().empty() && listed != listed.root_path()) listed = listed.parent_path();
        if (listed == wanted) return true;
    }
    return false;
}

VeskCommand::VeskCommand(std::optional<fs::path> bundled, fs::path copy, fs::path linkDirectory, ProcessRunner& runner)
    : m_bundled(std::move(bundled)),
      m_copy(std::move(copy)),
      m_linkDirectory(std::move(linkDirectory)),
      m_runner(runner),
      m_status(computeStatus()) {}

VeskCommand::~VeskCommand() { *m_alive = false; }

void VeskCommand::setStatus(VeskCommandStatus status) {
    if (status == m_status) return;
    m_status = std::move(status);
    if (m_onChanged) m_onChanged();
}

void VeskCommand::refresh() { setStatus(computeStatus()); }

bool VeskCommand::hasBundledTool() const {
    std::error_code ec;
    return m_bundled && fs::is_regular_file(*m_bundled, ec);
}

std::optional<fs::path> VeskCommand::resolvedLink(const fs::path& link) const {
    std::error_code ec;
    if (!fs::is_symlink(fs::symlink_status(link, ec))) return std::nullopt;
    fs::path target = fs::read_symlink(link, ec);
    if (ec) return std::nullopt;
    if (!target.is_absolute()) target = m_linkDirectory / target;
    return target.lexically_normal();
}

VeskCommandStatus VeskCommand::computeStatus() const {
    if (!hasBundledTool()) return {VeskCommandStatus::Kind::unavailable, {}};
    if (auto resolved = resolvedLink(link())) {
        if (*resolved == m_copy.lexically_normal()) return {VeskCommandStatus::Kind::linked, {}};
        if (isNimbrilsLink(link())) return {VeskCommandStatus::Kind::notLinked, {}};
        return {VeskCommandStatus::Kind::taken, resolved->string()};
    }
    if (somethingAt(link())) return {VeskCommandStatus::Kind::taken, link().string()};
    return {VeskCommandStatus::Kind::notLinked, {}};
}

bool VeskCommand::isNimbrilsLink(const fs::path& link) const {
    auto resolved = resolvedLink(link);
    if (!resolved) return false;
    if (*resolved == m_copy.lexically_normal()) return true;
    const std::string text = resolved->string();
    const std::string suffix = "/bin/vesk";
    return text.find("/Nimbril/") != std::string::npos && text.size() >= suffix.size() &&
           text.compare(text.size() - suffix.size(), suffix.size(), suffix) == 0;
}

VeskCommandResult<fs::path> VeskCommand::installCopy() {
    if (!hasBundledTool()) return VeskCommandError{VeskCommandError::Kind::notInThisBuild, {}};
    const fs::path folder = m_copy.parent_path();
    std::error_code ec;
    fs::create_directories(folder, ec);
    if (ec) return fileSystemError("create the folder", folder, ec.message());
    const auto date = modificationTime(*m_bundled);
    if (date) {
        const auto copyDate = modificationTime(m_copy);
        const bool sameSize = fs::file_size(*m_bundled, ec) == fs::file_size(m_copy, ec) && !ec;
        if (copyDate && sameSize && copyDate->tv_sec == date->tv_sec && copyDate->tv_nsec == date->tv_nsec)
            return m_copy;
    }
    const fs::path temporary = folder / (".vesk-" + makeUUID());
    // A half-made copy never stays behind.
    auto abandon = [&](const std::string& what, const std::string& reason) {
        std::error_code ignored;
        fs::remove(temporary, ignored);
        return fileSystemError(what, temporary, reason);
    };
    fs::copy_file(*m_bundled, temporary, ec);
    if (ec) return abandon("copy the tool to", ec.message());
    fs::permissions(temporary, kToolMode, ec);
    if (ec) return abandon("set the permissions of", ec.message());
    if (date) {
        if (!setModificationTime(temporary, *date)) return abandon("set the date of", std::strerror(errno));
    }
    fs::rename(temporary, m_copy, ec);
    if (ec) return abandon("move into place", ec.message());
    return m_copy;
}

void VeskCommand::updateCopyIfInstalled() {
    if (somethingAt(m_copy)) (void)installCopy();
}

void VeskCommand::finish(VeskCommandResult<void> failure, const std::function<void(VeskCommandResult<void>)>& done) {
    refresh();
    if (done) done(std::move(failure));
}

void VeskCommand::linkOntoPath(std::function<void(VeskCommandResult<void>)> done) {
    const VeskCommandStatus now = computeStatus();
    if (now.kind == VeskCommandStatus::Kind::taken)
        return finish(VeskCommandError{VeskCommandError::Kind::taken, now.path}, done);
    auto installed = installCopy();
    if (!installed.ok()) return finish(installed.error(), done);
    const fs::path copy = fs::absolute(m_copy);
    if (isWritableFolder(m_linkDirectory) || canCreateFolder(m_linkDirectory)) {
        std::error_code ec;
        fs::create_directories(m_linkDirectory, ec);
        if (ec) return finish(fileSystemError("create the folder", m_linkDirectory, ec.message()), done);
        fs::remove(link(), ec);
        ec.clear();
        fs::create_symlink(copy, link(), ec);
        if (ec) return finish(fileSystemError("link", link(), ec.message()), done);
        return finish(VeskCommandResult<void>(), done);
    }
    // The paths travel as the script's arguments, so no path is ever read as shell code.
    runAsAdministrator({"/bin/sh", "-c", "/bin/mkdir -p -- \"$1\" && /bin/ln -sfn -- \"$2\" \"$3\"", "sh",
                        m_linkDirectory.string(), copy.string(), link().string()},
                       std::move(done));
}

void VeskCommand::unlinkFromPath(std::function<void(VeskCommandResult<void>)> done) {
    if (!isNimbrilsLink(link())) return finish(VeskCommandResult<void>(), done);
    if (isWritableFolder(m_linkDirectory)) {
        std::error_code ec;
        fs::remove(link(), ec);
        if (ec) return finish(fileSystemError("remove", link(), ec.message()), done);
        return finish(VeskCommandResult<void>(), done);
    }
    runAsAdministrator({"/bin/rm", "-f", "--", link().string()}, std::move(done));
}

void VeskCommand::runAsAdministrator(std::vector<std::string> arguments,
                                     std::function<void(VeskCommandResult<void>)> done) {
    ProcessRequest request;
    request.program = kAdministratorProgram;
    request.arguments = std::move(arguments);
    request.timeLimitSeconds = kAdministratorTimeLimitSeconds;
    std::weak_ptr<bool> alive = m_alive;
    m_runner.start(std::move(request), [this, alive, done = std::move(done)](ProcessOutcome outcome) {
        if (alive.expired()) return;
        finish(administratorOutcome(outcome), done);
    });
}

VeskCommandResult<void> VeskCommand::administratorOutcome(const ProcessOutcome& outcome) {
    using Kind = ProcessOutcome::Kind;
    switch (outcome.kind) {
        case Kind::exited:
            if (outcome.exitCode == 0) return VeskCommandResult<void>();
            if (outcome.exitCode == 126) return VeskCommandError{VeskCommandError::Kind::cancelled, {}};
            return VeskCommandError{VeskCommandError::Kind::failed, trimmedOutput(outcome.errorOutput)};
        case Kind::cancelled:
            return VeskCommandError{VeskCommandError::Kind::cancelled, {}};
        case Kind::failedToStart:
            return VeskCommandError{VeskCommandError::Kind::failed, outcome.startError};
        case Kind::timedOut:
        case Kind::crashed:
            return VeskCommandError{VeskCommandError::Kind::failed, {}};
    }
    return VeskCommandError{VeskCommandError::Kind::failed, {}};
}

}  // namespace nimbril
