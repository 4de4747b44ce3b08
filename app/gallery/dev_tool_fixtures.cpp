#include "app/gallery/dev_tool_fixtures.h"

#include <cmath>
#include <system_error>

#include "app/base/base64.h"
#include "app/gallery/gallery_temp_folder.h"
#include "app/tools/http/http_result.h"

namespace nimbril::DevToolFixtures {
namespace {

constexpr const char* kPerson = "\"name\":\"Ada Lovelace\",\"email\":\"ada@acme-demo.dev\"";

// Whole Unix seconds, truncated toward zero; a moment out of range reads as 0.
std::string wholeSeconds(double moment) {
    if (!std::isfinite(moment) || std::fabs(moment) > 9.0e15) return "0";
    return std::to_string(static_cast<std::int64_t>(std::trunc(moment)));
}

}  // namespace

const HTTPDraft& request() {
    static const HTTPDraft draft{"POST",
                                 "https://api.acme-demo.dev/v1/users",
                                 {{"Authorization", "Bearer demo-token"}, {"Content-Type", "application/json"}},
                                 std::string("{") + kPerson + "}",
                                 {}};
    return draft;
}

std::vector<ToolBlock> createdResponse() {
    const HTTPResult::Headers headers = {{"Content-Type", "application/json; charset=utf-8"},
                                         {"Content-Length", "131"},
                                         {"Date", "Fri, 26 Sep 2026 08:41:07 GMT"},
                                         {"Location", "/v1/users/usr_8Hq2kT"},
                                         {"X-Request-Id", "req_01J8Z6Q4M2R7"},
                                         {"Cache-Control", "no-store"},
                                         {"Server", "cloudflare"}};
    const std::string body = std::string("{\"id\":\"usr_8Hq2kT\",") + kPerson +
                             ",\"plan\":\"free\",\"createdAt\":\"2026-09-26T08:41:07Z\",\"teams\":[]}";
    return HTTPResult::blocks(201, headers, body, false, 0.084, request().url, std::nullopt);
}

std::string jwt(double issuedAt, double expires) {
    const std::string header = "{\"alg\":\"HS256\",\"typ\":\"JWT\"}";
    const std::string claims =
        std::string("{\"sub\":\"usr_8Hq2kT\",") + kPerson +
        ",\"roles\":[\"admin\",\"billing\"],\"iss\":\"https://auth.acme-demo.dev\",\"iat\":" + wholeSeconds(issuedAt) +
        ",\"exp\":" + wholeSeconds(expires) + "}";
    return base64UrlEncodeUnpadded(header) + "." + base64UrlEncodeUnpadded(claims) + "." +
           "q8Zr0eW3nVx5LkT2bPc7YhM1sJd9Gf4Ua6Ni0Ow2Xe8";
}

std::filesystem::path downloadFile(const std::optional<std::string>& temporaryRoot) {
    auto folder = GalleryTempFolder::ensure(temporaryRoot);
    const std::filesystem::path fallback =
        std::filesystem::path(temporaryRoot && !temporaryRoot->empty() ? *temporaryRoot : "/tmp") / kDownloadName;
    if (!folder.ok()) return fallback;
    const std::filesystem::path file = folder.value() / kDownloadName;
    std::error_code error;
    // Anything else under the name (a cut-short write, a link, a folder) is not the sample.
    if (std::filesystem::is_regular_file(std::filesystem::symlink_status(file, error)) &&
        std::filesystem::file_size(file, error) == static_cast<std::uintmax_t>(kDownloadBytes) && !error)
        return file;
    std::string bytes(static_cast<std::size_t>(kDownloadBytes), '\0');
    SeededGenerator generator(42);
    for (char& byte : bytes) byte = static_cast<char>(generator.next() & 0xFF);
    // A download that cannot be written leaves the hash scenes with the digests of nothing.
    (void)GalleryTempFolder::write(temporaryRoot, kDownloadName, bytes);
    return file;
}

}  // namespace nimbril::DevToolFixtures
