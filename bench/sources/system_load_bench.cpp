// What the System source costs on this machine: one walk of every process (it must stay well
// under the 2 s over which the busiest app is found) and one sampling step (processor ticks,
// memory, pressure and the two cards built).
//   build/bench/system_load_bench
#include <unistd.h>

#include <benchmark/benchmark.h>

#include "app/platform/system_load/proc_cpu_ticks.h"
#include "app/platform/system_load/proc_memory.h"
#include "app/platform/system_load/proc_processes.h"
#include "app/sources/builtins/system/cpu_load.h"
#include "app/sources/builtins/system/memory_pressure.h"
#include "app/sources/builtins/system/system_payloads.h"

namespace nimbril {
namespace {

void BM_ProcessSnapshot(benchmark::State& state) {
    const auto rate = static_cast<std::uint64_t>(::sysconf(_SC_CLK_TCK));
    std::size_t processes = 0;
    for (auto _ : state) {
        const auto snapshot = readProcessSnapshot("/proc", rate);
        processes = snapshot.size();
        benchmark::DoNotOptimize(snapshot);
    }
    state.counters["processes"] = static_cast<double>(processes);
}
BENCHMARK(BM_ProcessSnapshot)->Unit(benchmark::kMillisecond);

void BM_SamplingStep(benchmark::State& state) {
    auto before = readCPUTicks("/proc").value_or(std::vector<CPUTicks>{});
    std::vector<double> series;
    for (auto _ : state) {
        auto after = readCPUTicks("/proc").value_or(std::vector<CPUTicks>{});
        const auto usage = cpuUsage(before, after);
        before = std::move(after);
        const MemInfo memory = readMemInfo("/proc");
        const MemoryPressure pressure = memoryPressure(readPressureValue("/proc"));
        benchmark::DoNotOptimize(SystemPayloads::cpu({usage, series, false, 0.85, {}}, "en_US"));
        benchmark::DoNotOptimize(
            SystemPayloads::memory(memoryInUse(memory), memory.total.value_or(0), pressure, {}, "en_US"));
    }
}
BENCHMARK(BM_SamplingStep)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
