// One 1 KB card posted to the local API, from the request's bytes to the reply's, with no
// socket: what the server itself costs a POST, and the pieces of it (the JSON, against the JSON
// library's reader, the card's decoding and its encoding for the size limit). The load test (http_load.sh) adds the
// sockets and compares with another server.
//   build/bench/webhook_post_bench
#include "app/model/json_text.h"
#include "app/model/vesk_payload.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/runtime/webhook_server.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <memory>
#include <string>

namespace nimbril {
namespace {

// The load test's card: the same id every time, padded to 1 KB with its subtitle.
std::string cardBody() {
    nlohmann::json card = {{"id", "bench"},        {"title", "Load test"},        {"state", "running"},
                           {"layout", "progress"}, {"data", {{"fraction", 0.5}}}, {"subtitle", ""}};
    const std::size_t size = card.dump().size();
    card["subtitle"] = std::string(1024 - size, 'x');
    return card.dump();
}

struct Sink final : LoopbackConnection {
    std::size_t sent = 0;
    void send(std::string bytes) override { sent += bytes.size(); }
    void sendAndClose(std::string bytes) override { sent += bytes.size(); }
    void close() override {}
};

struct Listener final : LoopbackListener {
    Result<std::uint16_t, std::string> listen(std::uint16_t, LoopbackConnectionHandler&) override {
        return std::uint16_t(40123);
    }
    void close() override {}
};

struct Server {
    ManualClock clock{1736330400.0};
    ManualScheduler scheduler{clock};
    Listener listener;
    WebhookServer server{std::filesystem::temp_directory_path() / "nimbril-webhook-post-bench" / "webhook.json", "1.0",
                         listener, scheduler, clock};
    std::size_t ingested = 0;
    Server() {
        server.onIngestVesks = [this](std::vector<VeskPayload> payloads, std::optional<std::string>) {
            ingested += payloads.size();
        };
        (void)server.start(0, 1);
    }
};

void WholePost(benchmark::State& state) {
    Server bench;
    const std::string body = cardBody();
    const std::string request = "POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                bench.server.token() +
                                "\r\nContent-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) +
                                "\r\nConnection: close\r\n\r\n" + body;
    auto sink = std::make_shared<Sink>();
    for (auto _ : state) {
        const auto id = bench.server.accept(sink);
        bench.server.received(id, request);
    }
    if (bench.ingested != static_cast<std::size_t>(state.iterations())) state.SkipWithError("a post was refused");
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * request.size()));
}
BENCHMARK(WholePost)->Unit(benchmark::kMicrosecond);

void DecodePayloads(benchmark::State& state) {
    Server bench;
    const std::string body = cardBody();
    for (auto _ : state) {
        auto decoded = bench.server.decodePayloads(body);
        if (!decoded.ok()) state.SkipWithError("the card was refused");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(DecodePayloads)->Unit(benchmark::kMicrosecond);

// The largest body the server decodes on its own thread: small note cards up to the bound. What
// the bound lets one post hold that thread for.
void DecodeLargestInlineBody(benchmark::State& state) {
    Server bench;
    std::string body = "[";
    for (int i = 0; body.size() < WebhookServer::kLargestInlineBody - 100; ++i)
        body += std::string(i ? "," : "") + R"({"id":"n)" + std::to_string(i) + R"(","title":"Note )" +
                std::to_string(i) + R"(","layout":"note","data":{"text":"x"}})";
    body += "]";
    for (auto _ : state) {
        auto decoded = bench.server.decodePayloads(body);
        if (!decoded.ok()) state.SkipWithError("the cards were refused");
        benchmark::DoNotOptimize(decoded);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(DecodeLargestInlineBody)->Unit(benchmark::kMillisecond);

void ParseJSON(benchmark::State& state) {
    const std::string body = cardBody();
    for (auto _ : state) {
        nlohmann::json document = parseJSONText(body);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ParseJSON)->Unit(benchmark::kMicrosecond);

// The JSON library's own reader on the same text, as the anchor of the one above.
void ParseJSONWithTheLibrary(benchmark::State& state) {
    const std::string body = cardBody();
    for (auto _ : state) {
        nlohmann::json document = nlohmann::json::parse(body, nullptr, false);
        benchmark::DoNotOptimize(document);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * body.size()));
}
BENCHMARK(ParseJSONWithTheLibrary)->Unit(benchmark::kMicrosecond);

void DecodeCard(benchmark::State& state) {
    ManualClock clock{1736330400.0};
    const nlohmann::json document = nlohmann::json::parse(cardBody());
    const VeskDecoderSettings settings = veskDecoderSettings(clock);
    for (auto _ : state) {
        auto decoded = decodeVeskPayload(document, settings);
        benchmark::DoNotOptimize(decoded);
    }
}
BENCHMARK(DecodeCard)->Unit(benchmark::kMicrosecond);

void EncodeCard(benchmark::State& state) {
    ManualClock clock{1736330400.0};
    const VeskPayload payload = *decodeVeskPayload(nlohmann::json::parse(cardBody()), veskDecoderSettings(clock));
    for (auto _ : state) {
        auto encoded = encodeVeskPayload(payload);
        benchmark::DoNotOptimize(encoded);
    }
}
BENCHMARK(EncodeCard)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace nimbril

BENCHMARK_MAIN();
