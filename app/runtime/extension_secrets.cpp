#include "app/runtime/extension_secrets.h"

#include "app/platform/secrets/secret_storing.h"
#include "app/runtime/runtime_replies.h"

#include <algorithm>
#include <optional>

namespace nimbril {
namespace {

using namespace RuntimeMessages;

ExtensionSecretsFailure invalid(std::string_view message) {
    return {ExtensionSecretsFailure::Kind::InvalidRequest, std::string(message)};
}

const ExtensionSecretsFailure kStoreFailed{ExtensionSecretsFailure::Kind::StoreFailed, {}};

struct SecretRequest {
    std::string extensionId;
    std::string name;
    std::optional<std::string> value;
};

std::optional<SecretRequest> readRequest(const JSONValue& params) {
    if (!params.object()) return std::nullopt;
    const JSONValue* extensionId = params.find("extensionId");
    const JSONValue* name = params.find("name");
    if (!extensionId || !extensionId->string() || !name || !name->string()) return std::nullopt;
    SecretRequest request{*extensionId->string(), *name->string(), std::nullopt};
    if (const JSONValue* value = params.find("value"); value && !value->isNull()) {
        if (!value->string()) return std::nullopt;
        request.value = *value->string();
    }
    return request;
}

}  // namespace

std::string ExtensionSecretsFailure::description() const {
    return kind == Kind::StoreFailed ? std::string(kKeyringRefusedMessage) : message;
}

bool ExtensionSecrets::isValidName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength) return false;
    return std::all_of(name.begin(), name.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '.' || c == '_' ||
               c == '-';
    });
}

void ExtensionSecrets::handle(std::string_view method, const JSONValue& params, SecretStoring& store,
                              const std::set<std::string>& knownExtensions, Answered answered) {
    std::optional<SecretRequest> request = readRequest(params);
    if (!request || !isValidName(request->name)) return answered(invalid(kInvalidSecretNameMessage));
    if (!knownExtensions.contains(request->extensionId)) return answered(invalid(kUnknownExtensionMessage));
    std::string account = "secret." + request->name;
    if (method == "host.secrets.get") {
        std::optional<std::string> value = store.read(account, request->extensionId);
        return answered(JSONValue::object({{"value", value ? JSONValue(*value) : JSONValue()}}));
    }
    const bool setting = method == "host.secrets.set";
    if (!setting && method != "host.secrets.delete") return answered(invalid(unknownMethodMessage(method)));
    if (setting && (!request->value || request->value->size() > kMaxValueBytes))
        return answered(invalid(kSecretTooLargeMessage));
    std::optional<std::string> value = setting ? std::move(request->value) : std::nullopt;
    store.saveSecret(std::move(value), std::move(account), std::move(request->extensionId),
                     [answered = std::move(answered)](Result<void, SecretError> saved) {
                         if (!saved.ok()) return answered(kStoreFailed);
                         answered(JSONValue(JSONValue::Object{}));
                     });
}

}  // namespace nimbril
