#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "app/runtime/extension_manifest.h"

namespace nimbril {

// The application's live record of one extension the registry found: what it declares, where
// it lives, whether it is switched on, what the runtime last said about it and how much
// processor time it used in the last hour.
struct InstalledExtension {
    enum class Origin {
        bundled,  // one of the application's own, in its resources
        user,     // installed or linked into the person's extensions folder
    };

    struct NeedsSetup {
        std::vector<std::string> missing;  // titles of required options without a value
        friend bool operator==(const NeedsSetup&, const NeedsSetup&) = default;
    };
    struct Crashed {
        std::string reason;
        friend bool operator==(const Crashed&, const Crashed&) = default;
    };
    struct Disabled {
        friend bool operator==(const Disabled&, const Disabled&) = default;
    };
    struct Loading {
        friend bool operator==(const Loading&, const Loading&) = default;
    };
    struct Idle {
        friend bool operator==(const Idle&, const Idle&) = default;
    };
    struct Running {
        friend bool operator==(const Running&, const Running&) = default;
    };
    using Status = std::variant<NeedsSetup, Crashed, Disabled, Loading, Idle, Running>;

    // The runtime's cumulative processor time for the extension at one moment.
    struct CPUSample {
        double at = 0;  // seconds since 1970
        double totalMilliseconds = 0;
        friend bool operator==(const CPUSample&, const CPUSample&) = default;
    };

    // How far back `cpuMillisecondsLastHour` looks.
    static constexpr double kCPUWindowSeconds = 3600;

    ExtensionManifest manifest;
    std::filesystem::path directory;  // a development link's own path, not its target
    Origin origin = Origin::user;
    bool isDevelopment = false;
    bool isEnabled = false;
    Status status = Disabled{};
    double cpuMillisecondsLastHour = 0;
    std::int64_t heapBytes = 0;
    std::optional<double> lastRunAt;  // seconds since 1970
    std::optional<std::string> lastError;
    std::vector<CPUSample> cpuSamples;  // oldest first

    const std::string& id() const { return manifest.id; }

    // Takes a report of the cumulative processor time and updates the hour's figure. A total
    // that went down starts a new history; the newest sample at or before the window's start
    // stays as the baseline, so the figure is the time used since then.
    void recordCPU(double totalMilliseconds, double at);

    friend bool operator==(const InstalledExtension&, const InstalledExtension&) = default;
};

// An origin's JSON name ("bundled", "user").
std::string_view name(InstalledExtension::Origin origin);

}  // namespace nimbril
