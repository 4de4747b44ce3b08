#pragma once

#include "app/base/result.h"
#include "app/model/vesk_state.h"
#include "app/runtime/json_value.h"
#include "app/runtime/record_reader.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

// What the runtime tells the application: its notifications, and the params of the requests
// it makes that have a record of their own. Each reads strictly; a notification that does not
// read is dropped by its handler. The card payload travels as JSON for the payload decoder.
namespace nimbril::RuntimeMessages {

struct VeskUpdateNotification {
    static constexpr std::string_view kMethod = "vesk.update";
    std::string extensionId;
    JSONValue payload;
    static Result<VeskUpdateNotification, RecordError> read(const JSONValue& params);
};

struct VeskEndNotification {
    static constexpr std::string_view kMethod = "vesk.end";
    std::string extensionId;
    std::string id;
    std::int64_t seq = 0;
    std::optional<VeskState> state;
    std::optional<double> dismissAfter;
    static Result<VeskEndNotification, RecordError> read(const JSONValue& params);
};

struct VeskRemoveNotification {
    static constexpr std::string_view kMethod = "vesk.remove";
    std::string extensionId;
    std::string id;
    static Result<VeskRemoveNotification, RecordError> read(const JSONValue& params);
};

struct ExtensionStatusNotification {
    static constexpr std::string_view kMethod = "extension.status";
    std::string extensionId;
    std::string status;
    std::optional<double> heapUsed;
    std::optional<double> cpuMs;
    std::optional<std::string> error;
    static Result<ExtensionStatusNotification, RecordError> read(const JSONValue& params);
};

struct ExtensionToolsNotification {
    static constexpr std::string_view kMethod = "extension.tools";
    std::string extensionId;
    // Tool descriptions, each read on its own by the tool framework.
    JSONValue::Array tools;
    static Result<ExtensionToolsNotification, RecordError> read(const JSONValue& params);
};

struct WebhookRespondNotification {
    static constexpr std::string_view kMethod = "webhook.respond";
    std::string replyId;
    std::int64_t status = 0;
    std::optional<JSONValue> body;
    static Result<WebhookRespondNotification, RecordError> read(const JSONValue& params);
};

struct LogNotification {
    static constexpr std::string_view kMethod = "log";
    std::optional<std::string> extensionId;  // none for the runtime's own lines
    std::string level;
    std::string message;
    static Result<LogNotification, RecordError> read(const JSONValue& params);
};

// The name under which the child's standard-error lines are passed on; the runtime never sends it.
inline constexpr std::string_view kStandardErrorMethod = "log.stderr";

struct HostOpenURLParams {
    static constexpr std::string_view kMethod = "host.openURL";
    std::string url;
    static Result<HostOpenURLParams, RecordError> read(const JSONValue& params);
};

struct HostNotifyParams {
    static constexpr std::string_view kMethod = "host.notify";
    std::string title;
    std::optional<std::string> body;
    static Result<HostNotifyParams, RecordError> read(const JSONValue& params);
};

struct HostFilesRequestParams {
    static constexpr std::string_view kMethod = "host.files.request";
    std::string extensionId;
    std::string path;  // a leading tilde stands for the home folder
    static Result<HostFilesRequestParams, RecordError> read(const JSONValue& params);
};

}  // namespace nimbril::RuntimeMessages
