// libFuzzer target: any bytes as a posted body, through the payload ingest directly and as
// the body of each card route of a running (fake-transport) server.
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/runtime/webhook_server.h"

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <unistd.h>

namespace {

using namespace nimbril;

struct NullConnection final : LoopbackConnection {
    void send(std::string) override {}
    void sendAndClose(std::string) override {}
    void close() override {}
};

struct NullListener final : LoopbackListener {
    Result<std::uint16_t, std::string> listen(std::uint16_t, LoopbackConnectionHandler&) override {
        return std::uint16_t(1);
    }
    void close() override {}
};

struct Harness {
    ManualClock clock{1700000000};
    ManualScheduler scheduler{clock};
    NullListener listener;
    WebhookServer server;
    std::size_t ingested = 0;

    Harness() : server(folder() / "webhook.json", "0", listener, scheduler, clock) {
        server.onIngestVesks = [this](std::vector<VeskPayload> payloads, std::optional<std::string>) {
            ingested += payloads.size();
        };
        server.onEndVesk = [](const std::string&, std::optional<VeskState>, std::optional<double>) {};
        server.onRemoveVesk = [](const std::string&) {};
        if (!server.start(0, 1).ok()) std::abort();
        std::error_code ignored;
        std::filesystem::remove_all(folder(), ignored);
    }

    static std::filesystem::path folder() {
        return std::filesystem::temp_directory_path() / ("nimbril-fuzz-" + std::to_string(::getpid()));
    }

    void post(const std::string& target, std::string_view body) {
        auto id = server.accept(std::make_shared<NullConnection>());
        server.received(id, "POST " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " +
                                server.token() + "\r\nContent-Length: " + std::to_string(body.size()) + "\r\n\r\n");
        server.received(id, body);
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Harness harness;
    std::string_view body(reinterpret_cast<const char*>(data), size);
    auto decoded = harness.server.decodePayloads(body);
    if (decoded.ok()) {
        for (const VeskPayload& payload : *decoded)
            if (payload.id.empty()) std::abort();  // every accepted card has an id
    }
    static const char* const kTargets[] = {"/v1/vesks?from=fuzz", "/v1/vesks?await=30", "/v1/vesks/x/end"};
    harness.post(kTargets[size % 3], body);
    // Let every hold end so nothing piles up between inputs.
    harness.scheduler.advance(700);
    return 0;
}
