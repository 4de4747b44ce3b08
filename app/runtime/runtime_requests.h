#pragma once

#include "app/base/result.h"
#include "app/runtime/json_value.h"
#include "app/runtime/record_reader.h"
#include "app/runtime/runtime.h"

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

// The requests the application sends the runtime: each params record knows its method and the
// time the runtime has to answer, and the records of the answers that are read. Values owned
// elsewhere (the manifest, tool values and blocks) travel as JSON and are read by their owners.
namespace nimbril::RuntimeMessages {

struct InitializeParams {
    static constexpr std::string_view kMethod = "initialize";
    static constexpr std::int64_t kProtocolVersion = 1;
    std::string dataDir;
    std::string locale;
    std::string timeZone;
    JSONValue json() const;
    double timeoutSeconds() const { return 10; }
};

struct ShutdownParams {
    static constexpr std::string_view kMethod = "shutdown";
    JSONValue json() const { return JSONValue(JSONValue::Object{}); }
    double timeoutSeconds() const { return 3; }
};

struct ExtensionLoadParams {
    static constexpr std::string_view kMethod = "extension.load";
    std::string id;
    std::string path;
    JSONValue manifest;
    // Option name to its bare value; an option without a value has no member.
    std::map<std::string, JSONValue> preferences;
    JSONValue json() const;
    double timeoutSeconds() const { return 10; }
};

struct ExtensionUnloadParams {
    static constexpr std::string_view kMethod = "extension.unload";
    std::string id;
    JSONValue json() const;
    double timeoutSeconds() const { return 5; }
};

// Why an extension runs.
enum class ExtensionTrigger { launch, interval, manual, preferences };
std::string_view triggerName(ExtensionTrigger trigger);

struct ExtensionRunParams {
    static constexpr std::string_view kMethod = "extension.run";
    std::string id;
    ExtensionTrigger trigger = ExtensionTrigger::manual;
    JSONValue json() const;
    double timeoutSeconds() const { return 30; }
};

// A file event or a webhook event for one extension. Only a webhook event whose HTTP caller
// waits for the extension's answer carries a reply id, and it must be taken within 2 seconds;
// its event tells the extension how long the caller waits (`waitSeconds`), so the extension
// stops asking once nobody waits for its answer any more.
struct ExtensionEventParams {
    static constexpr std::string_view kMethod = "extension.event";
    std::string id;
    JSONValue event;
    std::optional<std::string> replyId;

    static ExtensionEventParams file(std::string id, const std::vector<std::string>& paths);
    // `receivedAt` in seconds since 1970, written in UTC with whole seconds.
    static ExtensionEventParams webhook(std::string id, JSONValue body, double receivedAt,
                                        std::optional<std::string> replyId, double waitSeconds);
    JSONValue json() const;
    double timeoutSeconds() const { return timeoutSeconds(replyId.has_value()); }
    static constexpr double timeoutSeconds(bool hasReplyId) { return hasReplyId ? 2 : 10; }
};

struct ExtensionActionParams {
    static constexpr std::string_view kMethod = "extension.action";
    std::string id;
    std::string veskId;
    std::string actionId;
    std::optional<std::string> input;
    std::optional<std::string> itemId;
    JSONValue json() const;
    double timeoutSeconds() const { return 15; }
};

struct ToolRunParams {
    static constexpr std::string_view kMethod = "tool.run";
    std::string id;
    std::string tool;
    std::string action;
    JSONValue values;
    JSONValue json() const;
    double timeoutSeconds() const { return 35; }
};

struct ToolDropParams {
    static constexpr std::string_view kMethod = "tool.drop";
    std::string id;
    std::string tool;
    std::string action;
    std::vector<std::string> files;
    JSONValue json() const;
    double timeoutSeconds() const { return 35; }
};

// Sends a params record under its own method and time-out.
template <typename Params>
void send(Runtime& runtime, const Params& params, Runtime::Completion done) {
    runtime.request(std::string(Params::kMethod), params.json(), params.timeoutSeconds(), std::move(done));
}

struct InitializeResult {
    std::int64_t protocolVersion = 0;  // read, compared with nothing
    std::string runtimeVersion;
    std::string nodeVersion;
    static Result<InitializeResult, RecordError> read(const JSONValue& value);
};

struct ExtensionRunResult {
    // The delay in seconds the extension asks for before its next scheduled run.
    std::optional<double> nextRunAfter;
    static Result<ExtensionRunResult, RecordError> read(const JSONValue& value);
};

struct ToolRunResult {
    JSONValue::Array blocks;
    static Result<ToolRunResult, RecordError> read(const JSONValue& value);
};

// The sequence number of the update the extension sent for each card while handling a press.
// Anything unusable reads as nothing, so this never fails.
struct ExtensionActionResult {
    std::map<std::string, std::int64_t> emitted;
    static ExtensionActionResult read(const JSONValue& value);
};

}  // namespace nimbril::RuntimeMessages
