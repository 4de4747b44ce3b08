#include "app/sources/builtins/system/system_source.h"

#include "app/platform/destinations/system_destinations.h"
#include "app/sources/builtins/system/process_blame.h"
#include "app/sources/builtins/system/system_payloads.h"
#include "app/sources/builtins/system/system_thresholds.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

constexpr const char* kCPUKey = "cpu";
constexpr const char* kMemoryKey = "memory";

}  // namespace

SourceType SystemSource::type() {
    return sourceOver<SystemSource>(
        BuiltinDescriptors::system(), [](const SourceServices& services, const SourceSupplies&) {
            return Ports{.load = services.load, .scheduler = services.scheduler, .destinations = services.destinations};
        });
}

double SystemSource::samplingInterval(SourceDemand demand) {
    static constexpr double kIntervals[] = {30, 5, 2};  // background, glanceable, focused
    return kIntervals[static_cast<int>(demand)];
}

SystemSource::SystemSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)),
      m_ports(ports),
      m_load(ports.load),
      m_cpuTask(ports.scheduler),
      m_diskTask(ports.scheduler),
      m_pressureTask(ports.scheduler),
      m_blameTask(ports.scheduler),
      m_self(std::make_shared<SystemSource*>(this)) {}

SystemSource::~SystemSource() = default;

void SystemSource::start() {
    if (!m_load.isAvailable()) return;
    m_running = true;
    applyThresholds();
    m_demand = m_context->demand;
    m_ticks = m_load.cpuTicks();
    if (m_ticks) m_ticksAt = m_context->clock().now();
    m_physicalMemory = m_load.physicalMemory();
    measureMemory();
    m_pressure = memoryPressure(m_load.pressureValue());
    showCPU();
    showMemory();
    checkDisk();
    m_pressureTask.schedule(kPressurePollInterval, [this] { pollPressure(); });
    startSampling();
    startDiskChecks();
    if (m_pressure != MemoryPressure::Normal) blameMemory();
}

void SystemSource::stop() {
    if (!m_running) return;
    m_running = false;
    m_cpuTask.cancel();
    m_diskTask.cancel();
    m_pressureTask.cancel();
    m_blameTask.cancel();
    ++m_blameRun;
}

void SystemSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>&) {
    if (actionID == "activity")
        m_ports.destinations.openFirstInstalledApp(KnownApps::systemMonitors());
    else if (actionID == "storage")
        m_ports.destinations.open(SettingsPlaces::kStorage);
}

void SystemSource::demandChanged(SourceDemand demand) {
    if (!m_running) return;
    const SourceDemand old = m_demand;
    m_demand = demand;
    startSampling();
    if (demand == SourceDemand::Background || old != SourceDemand::Background) return;
    measureMemory();
    showMemory();
    if (m_diskCheckedAt && m_context->clock().now() - *m_diskCheckedAt >= kDiskInterval) checkDisk();
}

void SystemSource::preferenceChanged(const std::string&) {
    if (!m_load.isAvailable()) return;
    applyThresholds();
    if (m_volume) updateDisk(*m_volume);
}

void SystemSource::applyThresholds() {
    const auto thresholds = SystemThresholds::cpu(m_context->preference("cpuThreshold"));
    m_cpuWatch.busyThreshold = thresholds.busy;
    m_cpuWatch.calmThreshold = thresholds.calm;
}

void SystemSource::show(const VeskDraft& draft) {
    const auto last = m_lastDrafts.find(draft.key);
    if (last != m_lastDrafts.end() && last->second == draft) return;
    m_lastDrafts[draft.key] = draft;
    m_context->show(draft);
}

void SystemSource::showCPU() {
    show(SystemPayloads::cpu({m_usage, m_series, m_cpuWatch.isAlerting, m_cpuWatch.busyThreshold, m_cpuLeader}));
}

void SystemSource::showMemory() {
    show(SystemPayloads::memory(m_memoryUsed, m_physicalMemory, m_pressure, m_memoryLeader));
}

void SystemSource::measureMemory() { m_memoryUsed = m_load.memoryUsed(); }

void SystemSource::startSampling() {
    m_cpuTask.schedule(kFirstSampleDelay, [this] { samplingStep(); });
}

void SystemSource::samplingStep() {
    sampleCPU();
    if (m_demand != SourceDemand::Background) {
        measureMemory();
        showMemory();
    }
    m_cpuTask.schedule(samplingInterval(m_demand), [this] { samplingStep(); });
}

void SystemSource::sampleCPU() {
    auto sample = m_load.cpuTicks();
    if (!sample) return;
    const double now = m_context->clock().now();
    if (m_ticks && m_ticksAt) {
        if (const auto usage = cpuUsage(*m_ticks, *sample)) {
            m_usage = usage;
            const double load = usage->load();
            m_series.push_back(load);
            if (m_series.size() > kSeriesLength) m_series.erase(m_series.begin());
            const auto change = m_cpuWatch.record(load, *m_ticksAt, now);
            if (change == CPUWatch::Change::Began) blameCPU();
            if (change == CPUWatch::Change::Ended) m_cpuLeader.reset();
            if (m_demand != SourceDemand::Background) {
                showCPU();
            } else {
                // Unwatched, the card changes only with its alert.
                const auto last = m_lastDrafts.find(kCPUKey);
                const bool shownAlerting = last != m_lastDrafts.end() && last->second.state == VeskState::Attention;
                if (shownAlerting != m_cpuWatch.isAlerting) showCPU();
            }
        }
    }
    m_ticks = std::move(sample);
    m_ticksAt = now;
}

void SystemSource::snapshot(std::function<void(SystemSource&, ProcessSnapshot)> then) {
    std::weak_ptr<SystemSource*> self = m_self;
    m_load.snapshotProcesses([self, then = std::move(then)](ProcessSnapshot snapshot) {
        if (const auto source = self.lock()) then(**source, std::move(snapshot));
    });
}

void SystemSource::blameCPU() {
    m_blameTask.cancel();
    const std::uint64_t run = ++m_blameRun;
    snapshot([run](SystemSource& self, ProcessSnapshot before) {
        if (run != self.m_blameRun) return;
        self.m_blameTask.schedule(kBlameSpan, [&self, run, before = std::move(before)] {
            self.snapshot([run, before](SystemSource& self, ProcessSnapshot after) {
                if (run != self.m_blameRun || !self.m_cpuWatch.isAlerting) return;
                self.m_cpuLeader = ProcessBlame::cpuLeader(before, after);
                self.showCPU();
            });
        });
    });
}

void SystemSource::blameMemory() {
    snapshot([](SystemSource& self, ProcessSnapshot snapshot) {
        if (self.m_pressure == MemoryPressure::Normal) return;
        self.m_memoryLeader = ProcessBlame::memoryLeader(snapshot);
        self.showMemory();
    });
}

void SystemSource::pollPressure() {
    const MemoryPressure level = memoryPressure(m_load.pressureValue());
    if (level != m_pressure) pressureChanged(level);
    m_pressureTask.schedule(kPressurePollInterval, [this] { pollPressure(); });
}

void SystemSource::pressureChanged(MemoryPressure level) {
    const MemoryPressure old = m_pressure;
    m_pressure = level;
    measureMemory();
    if (level == MemoryPressure::Normal) m_memoryLeader.reset();
    // A worse alert arrives as a new card, so it is announced again.
    if (old != MemoryPressure::Normal && old < level) {
        m_context->remove(kMemoryKey);
        m_lastDrafts.erase(kMemoryKey);
    }
    showMemory();
    if (level != MemoryPressure::Normal && level != old) blameMemory();
}

void SystemSource::startDiskChecks() {
    m_diskTask.schedule(kDiskInterval, [this] {
        checkDisk();
        startDiskChecks();
    });
}

void SystemSource::checkDisk() {
    m_diskCheckedAt = m_context->clock().now();
    if (const auto volume = m_load.startupVolume()) updateDisk(*volume);
}

void SystemSource::updateDisk(const DiskVolume& volume) {
    m_volume = volume;
    m_diskAlerting = SystemThresholds::diskAlerting(
        m_diskAlerting, volume.available, SystemThresholds::diskBytes(m_context->preference("diskThreshold")));
    show(SystemPayloads::disk(volume, m_diskAlerting));
}

}  // namespace nimbril
