#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

namespace nimbril {

// One processor's cumulative tick counters. They wrap around at 2^32, so differences are
// taken modulo 2^32.
struct CPUTicks {
    std::uint32_t user = 0;
    std::uint32_t system = 0;
    std::uint32_t idle = 0;
    std::uint32_t nice = 0;
    friend bool operator==(const CPUTicks&, const CPUTicks&) = default;
};

// The space of the volume that holds "/".
struct DiskVolume {
    std::int64_t available = 0;  // bytes an unprivileged program may still write
    std::int64_t total = 0;      // bytes
    std::string name;
    friend bool operator==(const DiskVolume&, const DiskVolume&) = default;
};

// One process of a snapshot.
struct ProcessUsage {
    std::string path;                  // its executable
    std::uint64_t cpuNanoseconds = 0;  // user plus system time since it started
    std::uint64_t footprint = 0;       // resident memory in bytes
    friend bool operator==(const ProcessUsage&, const ProcessUsage&) = default;
};

// Every readable process by its id.
using ProcessSnapshot = std::map<std::int32_t, ProcessUsage>;

// The kernel's figures about the load of this computer, and when it started. Every reading answers nothing when the
// system does not give it; nothing here fails louder than that. Main thread only; only the
// process walk runs elsewhere.
class SystemLoad {
public:
    virtual ~SystemLoad() = default;

    // False only for a run that reads no load figures at all (NoSystemLoad): the System source
    // then shows nothing.
    virtual bool isAvailable() const { return true; }

    // One entry per processor, in the kernel's order.
    virtual std::optional<std::vector<CPUTicks>> cpuTicks() = 0;
    // Memory in use, in bytes.
    virtual std::optional<std::uint64_t> memoryUsed() = 0;
    // The installed memory in bytes; 0 when it cannot be read.
    virtual std::uint64_t physicalMemory() = 0;
    // The memory-pressure level as a raw value: 1 normal, 2 warning, 4 critical.
    virtual std::optional<int> pressureValue() = 0;
    virtual std::optional<DiskVolume> startupVolume() = 0;
    // Walks every process off the main thread; `done` runs later on the main thread, also with
    // an empty snapshot when nothing could be read.
    virtual void snapshotProcesses(std::function<void(ProcessSnapshot)> done) = 0;
    // When the computer last started, in seconds since 1970.
    virtual std::optional<double> bootTime() = 0;
};

// Answers what a test sets; snapshots are handed out only when the test says so.
class FakeSystemLoad final : public SystemLoad {
public:
    std::optional<std::vector<CPUTicks>> cpuTicks() override {
        ++tickReads;
        return ticks;
    }
    std::optional<std::uint64_t> memoryUsed() override { return used; }
    std::uint64_t physicalMemory() override { return physical; }
    std::optional<int> pressureValue() override { return pressure; }
    std::optional<DiskVolume> startupVolume() override {
        ++volumeReads;
        return volume;
    }
    void snapshotProcesses(std::function<void(ProcessSnapshot)> done) override { waiting.push_back(std::move(done)); }
    std::optional<double> bootTime() override { return boot; }

    // Hands `snapshot` to the oldest waiting request; false when none waits.
    bool deliverSnapshot(ProcessSnapshot snapshot);

    std::optional<std::vector<CPUTicks>> ticks;
    std::optional<std::uint64_t> used;
    std::uint64_t physical = 0;
    std::optional<int> pressure;
    std::optional<DiskVolume> volume;
    std::optional<double> boot;
    int tickReads = 0;
    int volumeReads = 0;
    std::vector<std::function<void(ProcessSnapshot)>> waiting;
};

}  // namespace nimbril
