#include "app/runtime/runtime_notifications.h"

namespace nimbril::RuntimeMessages {
namespace {

template <typename Record>
Result<Record, RecordError> finish(const RecordReader& reader, Record record) {
    if (!reader.ok()) return *reader.error();
    return record;
}

}  // namespace

Result<VeskUpdateNotification, RecordError> VeskUpdateNotification::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, VeskUpdateNotification{reader.string("extensionId"), reader.value("payload")});
}

Result<VeskEndNotification, RecordError> VeskEndNotification::read(const JSONValue& params) {
    RecordReader reader(params);
    VeskEndNotification end{reader.string("extensionId"), reader.string("id"), reader.integer("seq"), std::nullopt,
                            std::nullopt};
    if (auto name = reader.optionalString("state")) {
        end.state = veskStateFromName(*name);
        if (!end.state) reader.fail("state isn’t a card state");
    }
    end.dismissAfter = reader.optionalNumber("dismissAfter");
    return finish(reader, std::move(end));
}

Result<VeskRemoveNotification, RecordError> VeskRemoveNotification::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, VeskRemoveNotification{reader.string("extensionId"), reader.string("id")});
}

Result<ExtensionStatusNotification, RecordError> ExtensionStatusNotification::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, ExtensionStatusNotification{reader.string("extensionId"), reader.string("status"),
                                                      reader.optionalNumber("heapUsed"), reader.optionalNumber("cpuMs"),
                                                      reader.optionalString("error")});
}

Result<ExtensionToolsNotification, RecordError> ExtensionToolsNotification::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, ExtensionToolsNotification{reader.string("extensionId"), reader.array("tools")});
}

Result<WebhookRespondNotification, RecordError> WebhookRespondNotification::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, WebhookRespondNotification{reader.string("replyId"), reader.integer("status"),
                                                     reader.optionalValue("body")});
}

Result<LogNotification, RecordError> LogNotification::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, LogNotification{reader.optionalString("extensionId"), reader.string("level"),
                                          reader.string("message")});
}

Result<HostOpenURLParams, RecordError> HostOpenURLParams::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, HostOpenURLParams{reader.string("url")});
}

Result<HostNotifyParams, RecordError> HostNotifyParams::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, HostNotifyParams{reader.string("title"), reader.optionalString("body")});
}

Result<HostFilesRequestParams, RecordError> HostFilesRequestParams::read(const JSONValue& params) {
    RecordReader reader(params);
    return finish(reader, HostFilesRequestParams{reader.string("extensionId"), reader.string("path")});
}

}  // namespace nimbril::RuntimeMessages
