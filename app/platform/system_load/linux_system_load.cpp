#include "app/platform/system_load/linux_system_load.h"

#include <unistd.h>

#include <QMetaObject>
#include <QObject>
#include <QStorageInfo>

#include "app/platform/system_load/proc_boot_time.h"
#include "app/platform/system_load/proc_cpu_ticks.h"
#include "app/platform/system_load/proc_memory.h"
#include "app/platform/system_load/proc_processes.h"
#include "app/platform/system_load/root_volume.h"

namespace nimbril {
namespace {

std::uint64_t clockTicksPerSecond() {
    const long rate = ::sysconf(_SC_CLK_TCK);
    return rate > 0 ? static_cast<std::uint64_t>(rate) : 100;
}

}  // namespace

LinuxSystemLoad::LinuxSystemLoad(std::filesystem::path procRoot)
    : m_procRoot(std::move(procRoot)), m_ticksPerSecond(clockTicksPerSecond()), m_context(std::make_unique<QObject>()) {
    m_pool.setMaxThreadCount(1);
}

LinuxSystemLoad::~LinuxSystemLoad() {
    m_pool.clear();
    m_pool.waitForDone();
}

std::optional<std::vector<CPUTicks>> LinuxSystemLoad::cpuTicks() { return readCPUTicks(m_procRoot); }

std::optional<std::uint64_t> LinuxSystemLoad::memoryUsed() { return memoryInUse(readMemInfo(m_procRoot)); }

std::uint64_t LinuxSystemLoad::physicalMemory() { return readMemInfo(m_procRoot).total.value_or(0); }

std::optional<int> LinuxSystemLoad::pressureValue() { return readPressureValue(m_procRoot); }

std::optional<DiskVolume> LinuxSystemLoad::startupVolume() {
    // The label when the file system has one, else its mount point.
    std::string name = QStorageInfo::root().displayName().toStdString();
    return readVolume("/", name.empty() ? "/" : std::move(name));
}

std::optional<double> LinuxSystemLoad::bootTime() { return readBootTime(m_procRoot); }

void LinuxSystemLoad::snapshotProcesses(std::function<void(ProcessSnapshot)> done) {
    QObject* context = m_context.get();
    m_pool.start([context, root = m_procRoot, rate = m_ticksPerSecond, done = std::move(done)]() mutable {
        ProcessSnapshot snapshot = readProcessSnapshot(root, rate);
        // The context lives until the pool has finished, so it is still there to post to;
        // a call still queued when it goes is dropped with it.
        QMetaObject::invokeMethod(
            context, [done = std::move(done), snapshot = std::move(snapshot)]() mutable { done(std::move(snapshot)); },
            Qt::QueuedConnection);
    });
}

}  // namespace nimbril
