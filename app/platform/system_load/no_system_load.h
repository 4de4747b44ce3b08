#pragma once

#include "app/platform/system_load/system_load.h"

namespace nimbril {

// A run that reads no load figures: not available, every reading absent, every snapshot empty
// (answered at once).
class NoSystemLoad final : public SystemLoad {
public:
    bool isAvailable() const override { return false; }
    std::optional<std::vector<CPUTicks>> cpuTicks() override { return std::nullopt; }
    std::optional<std::uint64_t> memoryUsed() override { return std::nullopt; }
    std::uint64_t physicalMemory() override { return 0; }
    std::optional<int> pressureValue() override { return std::nullopt; }
    std::optional<DiskVolume> startupVolume() override { return std::nullopt; }
    void snapshotProcesses(std::function<void(ProcessSnapshot)> done) override { done({}); }
    std::optional<double> bootTime() override { return std::nullopt; }
};

}  // namespace nimbril
