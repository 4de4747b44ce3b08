#include "app/sources/builtins/usage/claude_install_script.h"

#include "app/base/ascii.h"
#include "app/base/sha256.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/files/temporary_folder.h"
#include "app/platform/network/http_client.h"
#include "app/platform/network/service_address.h"

#include <cstdlib>

namespace nimbril {
namespace {

constexpr std::size_t kMaxScriptBytes = 1 << 20;

std::optional<std::filesystem::path> writePrivately(const std::string& script) {
    auto folder = makeUniquePrivateFolder(systemTemporaryFolder(), "nimbril-install-");
    if (!folder.ok()) return std::nullopt;
    const std::filesystem::path file = *folder / "install.sh";
    if (!writeFileAtomically(file, script, 0600).ok()) return std::nullopt;
    return file;
}

}  // namespace

void fetchInstallScript(HttpClient& web, const ClaudeInstaller& installer,
                        std::function<void(std::optional<std::filesystem::path>)> done) {
    const std::string digest = asciiLowercased(installer.digest);
    if (digest.empty() || !isServiceAddress(installer.endpoint)) return done(std::nullopt);
    HttpRequest request;
    request.url = installer.endpoint;
    request.bodyCap = kMaxScriptBytes;
    web.get(std::move(request), [digest, done = std::move(done)](HttpAnswer answer) {
        if (!answer.ok() || answer.status != 200 || sha256Hex(answer.body) != digest) return done(std::nullopt);
        done(writePrivately(answer.body));
    });
}

}  // namespace nimbril
