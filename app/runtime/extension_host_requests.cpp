#include "app/platform/folder_access/folder_access.h"
#include "app/runtime/extension_host.h"
#include "app/runtime/extension_secrets.h"
#include "app/runtime/preference_change.h"
#include "app/runtime/runtime_notifications.h"
#include "app/runtime/runtime_replies.h"

#include <algorithm>
#include <cctype>

namespace nimbril {
namespace {

using namespace RuntimeMessages;

struct RequestRefusal {
    std::int64_t code = kInvalidParamsCode;
    std::string message;
};
using RequestAnswer = Result<JSONValue, RequestRefusal>;

RequestRefusal invalidParams(std::string_view message) { return {kInvalidParamsCode, std::string(message)}; }
JSONValue emptyObject() { return JSONValue(JSONValue::Object{}); }

// A URL as a strict parser takes it: a scheme, then only characters a URL may hold, with every
// "%" starting an escape.
bool isURLText(std::string_view text) {
    const auto colon = text.find(':');
    if (colon == std::string_view::npos || colon == 0) return false;
    if (!std::isalpha(static_cast<unsigned char>(text[0]))) return false;
    for (std::size_t i = 1; i < colon; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (!std::isalnum(c) && c != '+' && c != '-' && c != '.') return false;
    }
    for (std::size_t i = colon + 1; i < text.size(); ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        if (c <= 0x20 || c >= 0x7f) return false;
        if (std::string_view("\"<>\\^`{|}").find(static_cast<char>(c)) != std::string_view::npos) return false;
        if (c == '%' && (i + 2 >= text.size() || !std::isxdigit(static_cast<unsigned char>(text[i + 1])) ||
                         !std::isxdigit(static_cast<unsigned char>(text[i + 2]))))
            return false;
    }
    return true;
}

}  // namespace

void ExtensionHost::handleIncomingRequest(const RuntimeIncomingRequest& request) {
    // A stopped host has nobody to answer to.
    if (!m_runtime) return;
    if (request.method.starts_with("host.oauth.")) return answerOAuth(request);
    RequestAnswer answer = RequestRefusal{kUnknownMethodCode, unknownMethodMessage(request.method)};
    const std::string& method = request.method;
    if (method == HostOpenURLParams::kMethod) {
        auto params = HostOpenURLParams::read(request.params);
        if (!params.ok() || !isURLText(params->url))
            answer = invalidParams(kInvalidURLMessage);
        else if (!open(params->url))
            answer = invalidParams(kOnlyWebURLsMessage);
        else
            answer = emptyObject();
    } else if (method == HostFilesRequestParams::kMethod) {
        auto asked = askForFolder(request);
        if (asked.ok()) return;
        answer = invalidParams(asked.error());
    } else if (method == HostNotifyParams::kMethod) {
        auto params = HostNotifyParams::read(request.params);
        if (!params.ok()) {
            answer = invalidParams(kInvalidParamsMessage);
        } else {
            onNotify(params->title, params->body);
            answer = emptyObject();
        }
    } else if (method == "host.preferences.set") {
        auto change = preferenceChange(request.params, [this](const std::string& id) {
            const InstalledExtension* extension = find(id);
            return extension && extension->manifest.preferences ? &*extension->manifest.preferences : nullptr;
        });
        if (change.ok()) {
            setPreference(change->value, change->name, change->extensionID);
            answer = emptyObject();
        } else {
            answer = invalidParams(change.error().message);
        }
    } else if (method == "host.workingHours") {
        const WorkingHours hours = workingHours();
        answer =
            hours.enabled
                ? JSONValue::object({{"start", hours.start}, {"end", hours.end}, {"weekdaysOnly", hours.weekdaysOnly}})
                : JSONValue();
    } else if (method == "host.secrets.get" || method == "host.secrets.set" || method == "host.secrets.delete") {
        std::set<std::string> known;
        for (const InstalledExtension& extension : m_extensions) known.insert(extension.manifest.id);
        // A save is answered when the keyring has answered, which may take a prompt's time.
        const std::weak_ptr<int> run = m_run;
        ExtensionSecrets::handle(
            method, request.params, *m_services.secrets, known,
            [this, run, origin = request.origin()](Result<JSONValue, ExtensionSecretsFailure> result) {
                if (run.expired() || !m_runtime) return;
                if (result.ok()) return m_runtime->respond(origin, result.value());
                m_runtime->respondError(origin,
                                        result.error().kind == ExtensionSecretsFailure::Kind::StoreFailed
                                            ? kCouldNotDoCode
                                            : kInvalidParamsCode,
                                        result.error().description());
            });
        return;
    }
    if (answer.ok())
        m_runtime->respond(request.origin(), *answer);
    else
        m_runtime->respondError(request.origin(), answer.error().code, answer.error().message);
}

Result<void, std::string> ExtensionHost::askForFolder(const RuntimeIncomingRequest& request) {
    auto params = RuntimeMessages::HostFilesRequestParams::read(request.params);
    const InstalledExtension* extension = params.ok() ? find(params->extensionId) : nullptr;
    FolderAccess* access = m_services.folderAccess;
    std::vector<std::string> declared;
    if (extension && extension->manifest.permissions && extension->manifest.permissions->files)
        declared = *extension->manifest.permissions->files;
    if (!extension || !access || !isDeclaredFolder(params->path, declared, access->home()))
        return std::string(kUndeclaredFolderMessage);
    // The answer says the question is accepted; a granted folder shows itself through the run.
    m_runtime->respond(request.origin(), emptyObject());
    const std::string id = params->extensionId;
    std::weak_ptr<ExtensionHost*> self = m_self;
    access->request(
        expandedFolder(params->path, access->home()),
        "Press Allow to let Nimbril’s " + extension->manifest.title + " read this folder. It reads nothing else.",
        [self, id](bool granted) {
            auto host = self.lock();
            if (granted && host && *host) (*host)->runNow(id);
        });
    return {};
}

}  // namespace nimbril
