#pragma once

#include "app/base/result.h"
#include "app/platform/process/program_output.h"
#include "app/runtime/child_environment.h"
#include "app/runtime/node_version.h"

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

// Decides which Node.js executable runs the extensions and whether it is new enough: the copy
// in the application's resources, else the one NIMBRIL_NODE names, else the newest of those
// installed on the machine. Pure: files and version probes come in as functions, so a call
// blocks only as long as they do (callers run it away from the main thread).
namespace nimbril::NodeLocator {

class LocatorError {
public:
    enum class Kind {
        tooOld,       // the executable NIMBRIL_NODE names is older than the minimum
        notFound,     // nothing usable; also a probe whose output is no version
        probeFailed,  // the executable NIMBRIL_NODE names could not be asked; reason() says why
    };

    static LocatorError tooOld(std::string path, int major) { return {Kind::tooOld, std::move(path), major}; }
    static LocatorError notFound() { return {Kind::notFound, {}, 0}; }
    static LocatorError probeFailed(std::string reason) { return {Kind::probeFailed, std::move(reason), 0}; }

    Kind kind() const { return m_kind; }
    // The sentence the person sees as the runtime's error.
    std::string description() const;

    friend bool operator==(const LocatorError&, const LocatorError&) = default;

private:
    LocatorError(Kind kind, std::string text, int major) : m_kind(kind), m_text(std::move(text)), m_major(major) {}

    Kind m_kind;
    std::string m_text;  // the path (tooOld) or the reason (probeFailed)
    int m_major;
};

// An executable's major version, or why it has none. Called from any thread.
using VersionProbe = std::function<Result<int, LocatorError>(const std::filesystem::path&)>;

// What the search asks of the file system.
struct LocatorFiles {
    std::function<bool(const std::filesystem::path&)> isExecutableFile;
    // A folder's entry names, hidden ones included; none when it cannot be listed.
    std::function<std::optional<std::vector<std::string>>(const std::filesystem::path&)> entryNames;
    // The user's home folder when the environment has no HOME.
    std::function<std::filesystem::path()> homeFolder;
};

// The real file system.
LocatorFiles systemFiles();

// `resources` is the application's resource folder, when it has one.
Result<std::filesystem::path, LocatorError> locate(const std::optional<std::filesystem::path>& resources,
                                                   const Environment& environment, const LocatorFiles& files,
                                                   const VersionProbe& probe);

// Installed copies, in the order they are tried (duplicates kept): each PATH entry's "node",
// then ~/.nvm's versions newest first, then the two usual folders of hand installs.
std::vector<std::filesystem::path> installedCandidates(const Environment& environment, const LocatorFiles& files);
std::vector<std::filesystem::path> pathCandidates(const Environment& environment);
std::vector<std::filesystem::path> nvmCandidates(const Environment& environment, const LocatorFiles& files);

// The probe of the application: runs `<executable> --version` for at most this long and reads
// the major version from its output.
inline constexpr double kProbeTimeLimitSeconds = 10;
VersionProbe liveVersionProbe(ProgramOutputReader reader);

}  // namespace nimbril::NodeLocator
