#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "app/platform/system_load/system_load.h"
#include "app/sources/builtins/system/cpu_load.h"
#include "app/sources/builtins/system/memory_pressure.h"
#include "app/sources/vesk_draft.h"

namespace nimbril {

// The System source's three cards, pure so the gallery can draw them from sample figures. An
// empty locale is the current one.
namespace SystemPayloads {

// What the "cpu" card shows.
struct CPUFigures {
    std::optional<CPUUsage> usage;  // none until the first usage is known
    std::vector<double> series;     // recent loads, oldest first
    bool isAlerting = false;
    double busyThreshold = 0.85;
    std::optional<std::string> leader;
};

VeskDraft cpu(const CPUFigures& figures, std::string_view locale = {});
VeskDraft memory(std::optional<std::uint64_t> used, std::uint64_t total, MemoryPressure pressure,
                 const std::optional<std::string>& leader, std::string_view locale = {});
VeskDraft disk(const DiskVolume& volume, bool isAlerting, std::string_view locale = {});

// A total size in decimal units: whole gigabytes below 1000 GB, else terabytes with one
// fraction digit when the rest is 50 GB or more ("494 GB", "2 TB", "2.5 TB").
std::string decimalGigabytes(std::int64_t bytes, std::string_view locale = {});

}  // namespace SystemPayloads
}  // namespace nimbril
