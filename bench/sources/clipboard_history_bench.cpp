// What the clipboard history costs: one poll tick while nothing was copied (it reads only the
// change count), and reading a copy of 1,000,000 characters (with and without recognising it).
//   build/bench/clipboard_history_bench
#include <benchmark/benchmark.h>

#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/pasteboard/fake_system_clipboard.h"
#include "app/platform/pasteboard/frontmost_app.h"
#include "app/platform/pasteboard/paste_keys.h"
#include "app/platform/system_events/system_events.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/clipboard/clipboard_history_source.h"
#include "app/sources/source_context.h"

namespace nimbril {
namespace {

void BM_PollTickWithoutACopy(benchmark::State& state) {
    ManualClock clock(1'700'000'000);
    ManualScheduler scheduler(clock);
    FakeSystemClipboard board;
    FakeImageProbe images;
    board.copy({{}, "already there", {}});
    SourceContext::Setup setup;
    setup.source = VeskSource{"builtin.clipboardhistory", "Clipboard History", "list.clipboard", std::nullopt};
    setup.receive = [](VeskMessage, const VeskSource&) {};
    setup.preferenceDefinitions = BuiltinDescriptors::clipboardHistory().preferences;
    setup.clock = &clock;
    auto context = std::make_shared<SourceContext>(std::move(setup));
    ClipHistory history;
    UnavailablePasteKeys keys;
    NoFrontmostApp front;
    FakeSystemEvents events;
    RecordingSystemDestinations destinations;
    ClipboardHistorySource source(context, history,
                                  {.clipboard = {board, images, keys, front},
                                   .scheduler = scheduler,
                                   .events = events,
                                   .destinations = destinations});
    source.start();
    for (auto _ : state) scheduler.advance(ClipboardHistorySource::kPollInterval);
    source.stop();
}
BENCHMARK(BM_PollTickWithoutACopy)->Unit(benchmark::kMicrosecond);

std::string millionCharacters() {
    std::string text;
    while (text.size() < 1'000'000) text += "The quick brown fox jumps over the lazy dog. ";
    text.resize(1'000'000);
    return text;
}

void BM_ReadMillionCharacterText(benchmark::State& state) {
    FakeSystemClipboard board;
    FakeImageProbe images;
    board.copy({{}, millionCharacters(), {}});
    ClipboardReader reader(board, images, nullptr, [] { return std::string("id"); });
    for (auto _ : state) benchmark::DoNotOptimize(reader.read(1));
}
BENCHMARK(BM_ReadMillionCharacterText)->Unit(benchmark::kMillisecond);

void BM_ReadAndRecogniseMillionCharacterText(benchmark::State& state) {
    FakeSystemClipboard board;
    FakeImageProbe images;
    board.copy({{}, millionCharacters(), {}});
    ClipboardReader reader(board, images, nullptr, [] { return std::string("id"); });
    for (auto _ : state) {
        auto clip = reader.read(1);
        clip->inspect(1);
        benchmark::DoNotOptimize(clip);
    }
}
BENCHMARK(BM_ReadAndRecogniseMillionCharacterText)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
