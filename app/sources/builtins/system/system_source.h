#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/scheduler.h"
#include "app/platform/system_load/system_load.h"
#include "app/sources/builtins/system/cpu_load.h"
#include "app/sources/builtins/system/cpu_watch.h"
#include "app/sources/builtins/system/memory_pressure.h"
#include "app/sources/native_source.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

class SourceContext;
class SystemDestinations;

// Processor, memory and disk of this computer as three cards ("cpu", "memory", "disk"), each
// alerting when its resource runs short, the first two with the app to blame. It measures more
// often the closer its cards are watched, and sends a card only when it changed.
//
// Main thread only. Without the context's load readings or scheduler it shows nothing.
class SystemSource final : public NativeSource {
public:
    // Seconds between processor samples by demand, and before the first one.
    static SourceType type();

    static double samplingInterval(SourceDemand demand);
    static constexpr double kFirstSampleDelay = 1;
    static constexpr double kDiskInterval = 600;
    // The kernel announces no pressure changes to unprivileged programs, so it is asked.
    static constexpr double kPressurePollInterval = 5;
    // How long processes are watched to find who keeps the processor busy.
    static constexpr double kBlameSpan = 2;
    static constexpr std::size_t kSeriesLength = 30;

    // The load figures, the sampling's waits and the system monitor and storage settings the
    // cards open.
    struct Ports {
        SystemLoad& load;
        Scheduler& scheduler;
        SystemDestinations& destinations;
    };

    SystemSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~SystemSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferenceChanged(const std::string& name) override;

private:
    void applyThresholds();
    void show(const VeskDraft& draft);
    void showCPU();
    void showMemory();
    void measureMemory();
    void startSampling();
    void samplingStep();
    void sampleCPU();
    void blameCPU();
    void blameMemory();
    void pollPressure();
    void pressureChanged(MemoryPressure level);
    void startDiskChecks();
    void checkDisk();
    void updateDisk(const DiskVolume& volume);
    // Runs `then` with a snapshot on the main thread, unless this source is gone by then.
    void snapshot(std::function<void(SystemSource&, ProcessSnapshot)> then);

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    SystemLoad& m_load;
    SourceDemand m_demand = SourceDemand::Background;
    bool m_running = false;

    std::optional<std::vector<CPUTicks>> m_ticks;
    std::optional<double> m_ticksAt;
    std::optional<CPUUsage> m_usage;
    std::vector<double> m_series;
    CPUWatch m_cpuWatch;
    std::optional<std::string> m_cpuLeader;

    std::optional<std::uint64_t> m_memoryUsed;
    std::uint64_t m_physicalMemory = 0;
    MemoryPressure m_pressure = MemoryPressure::Normal;
    std::optional<std::string> m_memoryLeader;

    std::optional<DiskVolume> m_volume;
    std::optional<double> m_diskCheckedAt;
    bool m_diskAlerting = false;

    ScheduledTask m_cpuTask;
    ScheduledTask m_diskTask;
    ScheduledTask m_pressureTask;
    ScheduledTask m_blameTask;
    // Counts processor blames: a snapshot that comes back for an earlier one is dropped.
    std::uint64_t m_blameRun = 0;

    std::map<std::string, VeskDraft> m_lastDrafts;
    // Snapshots come back later; they reach the source through this only while it exists.
    std::shared_ptr<SystemSource*> m_self;
};

}  // namespace nimbril
