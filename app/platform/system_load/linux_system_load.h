#pragma once

#include <filesystem>
#include <memory>

#include <QThreadPool>

#include "app/platform/system_load/system_load.h"

class QObject;

namespace nimbril {

// The load of this computer from /proc and statvfs("/"); process walks run on a thread of
// their own and report back through the Qt event loop of the thread that made this object.
class LinuxSystemLoad final : public SystemLoad {
public:
    explicit LinuxSystemLoad(std::filesystem::path procRoot = "/proc");
    // Waits for a walk in progress; its result is dropped.
    ~LinuxSystemLoad() override;

    std::optional<std::vector<CPUTicks>> cpuTicks() override;
    std::optional<std::uint64_t> memoryUsed() override;
    std::uint64_t physicalMemory() override;
    std::optional<int> pressureValue() override;
    std::optional<DiskVolume> startupVolume() override;
    void snapshotProcesses(std::function<void(ProcessSnapshot)> done) override;
    std::optional<double> bootTime() override;

private:
    std::filesystem::path m_procRoot;
    std::uint64_t m_ticksPerSecond;
    // Declared before the pool, so the pool (which waits for its walks) goes first.
    std::unique_ptr<QObject> m_context;
    QThreadPool m_pool;
};

}  // namespace nimbril
