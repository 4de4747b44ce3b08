#pragma once

#include "app/base/result.h"
#include "app/runtime/json_value.h"

#include <cstddef>
#include <functional>
#include <set>
#include <string>
#include <string_view>

namespace nimbril {

class SecretStoring;

// Why a secrets request from the runtime got no result.
struct ExtensionSecretsFailure {
    enum class Kind { InvalidRequest, StoreFailed };
    Kind kind = Kind::InvalidRequest;
    std::string message;  // what was wrong with the request; empty when the keyring refused

    // The short phrase the extension is answered with.
    std::string description() const;
};

// Small secrets an extension keeps in the keyring through the runtime, each under the account
// "secret.<name>" of the asking extension, so two extensions never see each other's.
namespace ExtensionSecrets {

inline constexpr std::size_t kMaxNameLength = 64;
inline constexpr std::size_t kMaxValueBytes = 16384;

// 1 to 64 ASCII letters, digits, '.', '_' or '-'.
bool isValidName(std::string_view name);

using Answered = std::function<void(Result<JSONValue, ExtensionSecretsFailure>)>;

// Answers "host.secrets.get", "host.secrets.set" or "host.secrets.delete", once: a read or a bad
// request at once, a save when the keyring has kept it or refused. The name is checked before the
// extension, so a bad name never tells whether an extension is installed.
void handle(std::string_view method, const JSONValue& params, SecretStoring& store,
            const std::set<std::string>& knownExtensions, Answered answered);

}  // namespace ExtensionSecrets
}  // namespace nimbril
