#include "app/runtime/runtime_requests.h"

#include "app/model/vesk_date.h"
#include "app/runtime/whole_numbers.h"

namespace nimbril::RuntimeMessages {

JSONValue InitializeParams::json() const {
    return JSONValue::object({{"protocolVersion", JSONValue(kProtocolVersion)},
                              {"dataDir", dataDir},
                              {"locale", locale},
                              {"timeZone", timeZone}});
}

JSONValue ExtensionLoadParams::json() const {
    JSONValue::Object values(preferences.begin(), preferences.end());
    return JSONValue::object({{"id", id}, {"path", path}, {"manifest", manifest}, {"preferences", std::move(values)}});
}

JSONValue ExtensionUnloadParams::json() const { return JSONValue::object({{"id", id}}); }

std::string_view triggerName(ExtensionTrigger trigger) {
    switch (trigger) {
        case ExtensionTrigger::launch:
            return "launch";
        case ExtensionTrigger::interval:
            return "interval";
        case ExtensionTrigger::manual:
            return "manual";
        case ExtensionTrigger::preferences:
            return "preferences";
    }
    return "manual";
}

JSONValue ExtensionRunParams::json() const {
    return JSONValue::object({{"id", id}, {"trigger", JSONValue::object({{"type", triggerName(trigger)}})}});
}

ExtensionEventParams ExtensionEventParams::file(std::string id, const std::vector<std::string>& paths) {
    JSONValue::Array list(paths.begin(), paths.end());
    return ExtensionEventParams{std::move(id), JSONValue::object({{"type", "file"}, {"paths", std::move(list)}}),
                                std::nullopt};
}

ExtensionEventParams ExtensionEventParams::webhook(std::string id, JSONValue body, double receivedAt,
                                                   std::optional<std::string> replyId, double waitSeconds) {
    JSONValue::Object event{{"type", JSONValue("webhook")},
                            {"body", std::move(body)},
                            {"receivedAt", JSONValue(formatInternetDate(receivedAt))}};
    if (replyId) event.emplace("waitSeconds", JSONValue(waitSeconds));
    return ExtensionEventParams{std::move(id), JSONValue(std::move(event)), std::move(replyId)};
}

JSONValue ExtensionEventParams::json() const {
    JSONValue::Object members{{"id", id}, {"event", event}};
    if (replyId) members.emplace("replyId", *replyId);
    return JSONValue(std::move(members));
}

JSONValue ExtensionActionParams::json() const {
    JSONValue::Object members{{"id", id}, {"veskId", veskId}, {"actionId", actionId}};
    if (input) members.emplace("input", *input);
    if (itemId) members.emplace("itemId", *itemId);
    return JSONValue(std::move(members));
}

JSONValue ToolRunParams::json() const {
    return JSONValue::object({{"id", id}, {"tool", tool}, {"action", action}, {"values", values}});
}

JSONValue ToolDropParams::json() const {
    JSONValue::Array list(files.begin(), files.end());
    return JSONValue::object({{"id", id}, {"tool", tool}, {"action", action}, {"files", std::move(list)}});
}

Result<InitializeResult, RecordError> InitializeResult::read(const JSONValue& value) {
    RecordReader reader(value);
    InitializeResult result{reader.integer("protocolVersion"), reader.string("runtimeVersion"),
                            reader.string("nodeVersion")};
    if (!reader.ok()) return *reader.error();
    return result;
}

Result<ExtensionRunResult, RecordError> ExtensionRunResult::read(const JSONValue& value) {
    RecordReader reader(value);
    ExtensionRunResult result{reader.optionalNumber("nextRunAfter")};
    if (!reader.ok()) return *reader.error();
    return result;
}

Result<ToolRunResult, RecordError> ToolRunResult::read(const JSONValue& value) {
    RecordReader reader(value);
    ToolRunResult result{reader.array("blocks")};
    if (!reader.ok()) return *reader.error();
    return result;
}

ExtensionActionResult ExtensionActionResult::read(const JSONValue& value) {
    ExtensionActionResult result;
    const JSONValue* emitted = value.find("emitted");
    if (!emitted || !emitted->object()) return result;
    for (const auto& [card, seq] : *emitted->object()) {
        const double* number = seq.number();
        if (!number) continue;
        if (auto whole = truncatedInt64(*number)) result.emitted.emplace(card, *whole);
    }
    return result;
}

}  // namespace nimbril::RuntimeMessages
