// Reading the runtime child's output: many small messages in large chunks, and one huge message
// in small chunks, from the bytes to the events delivered. Each runs at three sizes so the
// fitted complexity shows whether the cost grows linearly.
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/process/fake_child_process.h"
#include "app/runtime/runtime_process.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

namespace nimbril {
namespace {

constexpr std::size_t kMiB = 1024 * 1024;

std::vector<std::string> cut(const std::string& bytes, std::size_t chunkSize) {
    std::vector<std::string> chunks;
    for (std::size_t at = 0; at < bytes.size(); at += chunkSize) chunks.push_back(bytes.substr(at, chunkSize));
    return chunks;
}

// Feeds the chunks to a ready runtime and delivers every event; returns how many arrived.
std::size_t feed(const std::vector<std::string>& chunks) {
    ManualClock clock;
    ManualScheduler scheduler(clock);
    FakeChildProcessLauncher launcher;
    RuntimeProcess runtime({"/opt/node/bin/node", "/opt/host.js", "/data", "en_US", "UTC", {}}, launcher, scheduler,
                           {});
    std::size_t events = 0;
    runtime.setEventHandler([&](const RuntimeEvent&) { ++events; });
    runtime.start();
    launcher.last().output(R"({"id":1,"result":{"protocolVersion":1,"runtimeVersion":"1","nodeVersion":"v22"}})"
                           "\n");
    for (const std::string& chunk : chunks) launcher.last().output(chunk);
    scheduler.runDue();
    return events;
}

void SmallLinesIn64KiBChunks(benchmark::State& state) {
    const auto lines = static_cast<std::size_t>(state.range(0));
    std::string bytes;
    for (std::size_t i = 0; i < lines; ++i)
        bytes +=
            R"({"jsonrpc":"2.0","method":"vesk.update","params":{"extensionId":"dev.nimbril.sample","payload":{"id":"dev.nimbril.sample/build","seq":)" +
            std::to_string(i) + "}}}\n";
    const auto chunks = cut(bytes, 64 * 1024);
    for (auto _ : state) {
        const std::size_t events = feed(chunks);
        if (events != lines + 1) state.SkipWithError("events went missing");
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(SmallLinesIn64KiBChunks)
    ->Arg(25'000)
    ->Arg(50'000)
    ->Arg(100'000)
    ->Complexity(benchmark::oN)
    ->Unit(benchmark::kMillisecond);

void OneLongLineIn4KiBChunks(benchmark::State& state) {
    const auto size = static_cast<std::size_t>(state.range(0)) * kMiB;
    const std::string head = R"({"method":"log","params":{"level":"info","message":")";
    const std::string tail = "\"}}";
    std::string bytes = head + std::string(size - head.size() - tail.size(), 'x') + tail + "\n";
    const auto chunks = cut(bytes, 4 * 1024);
    for (auto _ : state) {
        const std::size_t events = feed(chunks);
        if (events != 2) state.SkipWithError("the line went missing");
    }
    state.SetComplexityN(state.range(0));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes.size()));
}
BENCHMARK(OneLongLineIn4KiBChunks)->Arg(4)->Arg(8)->Arg(16)->Complexity(benchmark::oN)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
