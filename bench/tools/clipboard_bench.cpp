// Every copied text is inspected on its way into the clipboard history; these time the three
// shapes that matter: a large JSON document near the 2 MiB limit, a long log line with secrets in
// it, and the many short clips of a day.
#include <benchmark/benchmark.h>

#include <random>
#include <string>
#include <vector>

#include "app/tools/clipboard/clipboard_inspection.h"
#include "app/tools/clipboard/clipboard_secrets.h"

namespace {

using nimbril::ClipboardInspection;

// 1 January 2026, 00:00 UTC.
constexpr double kNow = 1'767'225'600;

// Just under 2 MiB of records.
std::string largeJSON() {
    std::string text = "{\"records\":[";
    for (int i = 0; text.size() < 2'000'000; ++i) {
        if (i > 0) text += ',';
        text += "{\"id\":" + std::to_string(i) + ",\"name\":\"record " + std::to_string(i * 7919) +
                "\",\"tags\":[\"a\",\"b\"],\"active\":true}";
    }
    return text + "]}";
}

// 20,000 characters of log lines; a bearer header and a password setting near the end.
std::string secretLog() {
    std::string text;
    for (int i = 0; text.size() < 20'000; ++i)
        text += "2026-01-01T10:00:" + std::to_string(10 + i % 50) + "Z INFO request " + std::to_string(i) +
                " served in 12 ms\n";
    const std::string secrets = "Authorization: Bearer abcdefghijklmnopqrstuvwx\ndb_password=hunter22\n";
    return text.substr(0, 20'000 - secrets.size()) + secrets;
}

// Words, addresses, numbers, colours and tokens as people copy them.
std::vector<std::string> shortClips() {
    const std::vector<std::string> kinds = {"meeting notes for friday",
                                            "https://example.com/a/b?c=1",
                                            "1767261600",
                                            "#7c3aed",
                                            "f47ac10b-58cc-4372-a567-0e02b2c3d479",
                                            "aB3xY9kLmN2pQ7",
                                            "ls -la ~/Projects",
                                            "{\"a\":1}",
                                            "SGVsbG8gd29ybGQh"};
    std::vector<std::string> clips;
    std::mt19937 random(11);
    for (int i = 0; i < 10'000; ++i) clips.push_back(kinds[random() % kinds.size()] + std::to_string(i % 3));
    return clips;
}

void InspectLargeJSON(benchmark::State& state) {
    const std::string text = largeJSON();
    for (auto _ : state) benchmark::DoNotOptimize(ClipboardInspection::inspect(text, kNow, "UTC", "en_US"));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * text.size()));
}
BENCHMARK(InspectLargeJSON)->Unit(benchmark::kMillisecond);

// The secret search alone on the same document: its share of the inspection.
void LooksSecretLargeJSON(benchmark::State& state) {
    const std::string text = largeJSON();
    for (auto _ : state) benchmark::DoNotOptimize(nimbril::ClipboardSecrets::looksSecret(text));
}
BENCHMARK(LooksSecretLargeJSON)->Unit(benchmark::kMillisecond);

void InspectLogWithSecrets(benchmark::State& state) {
    const std::string text = secretLog();
    for (auto _ : state) benchmark::DoNotOptimize(ClipboardInspection::inspect(text, kNow, "UTC", "en_US"));
}
BENCHMARK(InspectLogWithSecrets)->Unit(benchmark::kMillisecond);

void InspectShortClips(benchmark::State& state) {
    const std::vector<std::string> clips = shortClips();
    for (auto _ : state)
        for (const std::string& clip : clips)
            benchmark::DoNotOptimize(ClipboardInspection::inspect(clip, kNow, "UTC", "en_US"));
    state.SetItemsProcessed(static_cast<int64_t>(state.iterations() * clips.size()));
}
BENCHMARK(InspectShortClips)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
