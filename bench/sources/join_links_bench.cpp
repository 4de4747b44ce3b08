// What finding a meeting's join link costs for a long invitation: 20 KB of notes with many links
// of mixed schemes, none of them a meeting's until the last line, so every link is looked at.
//   build/bench/join_links_bench
#include <benchmark/benchmark.h>

#include <string>

#include "app/base/link_detector.h"
#include "app/sources/builtins/calendar/join_links.h"

namespace nimbril {
namespace {

std::string invitation() {
    const std::string paragraph =
        "Agenda and slides: https://docs.example.com/document/d/1aB2cD3eF4/edit?usp=sharing (please read "
        "before). Dial-in numbers at example.com/dialin/intl, or via "
        "<https://eur01.safelinks.protection.outlook.com/?url=https%3A%2F%2Fexample.org%2Fhelp&data=05> for help. "
        "Old room: https://zoom.us/signin, mail list mailto:team@example.com, files ftp://files.example.com/q3.\n"
        "Notes from last week\xE2\x80\x94 see \xE2\x80\x9Chttps://wiki.example.com/Team_(Planning)\xE2\x80\x9D and "
        "https://www.google.com/url?q=https://example.net/report&sa=D for numbers.\n\n";
    std::string text;
    while (text.size() < 20 * 1024) text += paragraph;
    text += "Join: https://meet.google.com/abc-defg-hij\n";
    return text;
}

void BM_FindInLongNotes(benchmark::State& state) {
    const std::optional<std::string> notes = invitation();
    for (auto _ : state) benchmark::DoNotOptimize(JoinLinks::find(std::nullopt, "Room 4", notes));
    state.counters["links"] = static_cast<double>(detectLinks(*notes).size());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * notes->size()));
}
BENCHMARK(BM_FindInLongNotes)->Unit(benchmark::kMicrosecond);

void BM_DetectLinks(benchmark::State& state) {
    const std::string notes = invitation();
    for (auto _ : state) benchmark::DoNotOptimize(detectLinks(notes));
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * notes.size()));
}
BENCHMARK(BM_DetectLinks)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
