#include "app/sources/builtins/nowplaying/artwork_lookup.h"

#include <algorithm>
#include <memory>
#include <system_error>
#include <vector>

#include <nlohmann/json.hpp>

#include "app/base/file_url.h"
#include "app/base/percent_encoding.h"
#include "app/base/sha256.h"
#include "app/base/web_address.h"
#include "app/model/unicode_text.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/file_status.h"
#include "app/platform/files/newest_entries.h"
#include "app/platform/files/private_folder.h"
#include "app/platform/network/http_client.h"

namespace nimbril::ArtworkLookup {
namespace {

bool searchesAlbum(const std::optional<std::string>& album) { return album && !album->empty(); }

const std::string& searchedText(const std::optional<std::string>& album, const std::string& title) {
    return searchesAlbum(album) ? *album : title;
}

}  // namespace

std::optional<std::string> searchURL(std::string_view host, const std::optional<std::string>& artist,
                                     const std::optional<std::string>& album, const std::string& title) {
    if (!artist || artist->empty()) return std::nullopt;
    const std::string term = *artist + " " + searchedText(album, title);
    return "https://" + std::string(host) + "/search?term=" + percentEncoded(term) +
           "&media=music&entity=" + (searchesAlbum(album) ? "album" : "song") + "&limit=1";
}

std::optional<std::string> artworkURL(std::string_view searchResponse) {
    const nlohmann::json answer = nlohmann::json::parse(searchResponse, nullptr, false);
    if (!answer.is_object()) return std::nullopt;
    const auto results = answer.find("results");
    if (results == answer.end() || !results->is_array() || results->empty()) return std::nullopt;
    const nlohmann::json& first = results->front();
    if (!first.is_object()) return std::nullopt;
    const auto small = first.find("artworkUrl100");
    if (small == first.end() || !small->is_string()) return std::nullopt;
    std::string address = small->get<std::string>();
    for (std::size_t at = 0; (at = address.find(kSmallCover, at)) != std::string::npos; at += kLargeCover.size())
        address.replace(at, kSmallCover.size(), kLargeCover);
    const auto parsed = parseWebAddress(address);
    if (!parsed || !address.starts_with("https:")) return std::nullopt;
    return address;
}

std::filesystem::path cacheFile(const std::optional<std::string>& artist, const std::optional<std::string>& album,
                                const std::string& title, const std::filesystem::path& directory) {
    const std::string key = lowercased(artist.value_or("") + '\x1f' + searchedText(album, title));
    return directory / ("lookup-" + sha256Hex(key).substr(0, 20) + ".img");
}

void artwork(HttpClient& web, std::string_view host, const std::optional<std::string>& artist,
             const std::optional<std::string>& album, const std::string& title, const std::filesystem::path& directory,
             std::function<void(std::optional<std::string>)> done) {
    const std::filesystem::path file = cacheFile(artist, album, title, directory);
    std::error_code error;
    if (std::filesystem::exists(file, error)) {
        done(fileAddressOf(file));
        return;
    }
    const auto search = searchURL(host, artist, album, title);
    if (!search) {
        done(std::nullopt);
        return;
    }
    HttpRequest request;
    request.url = *search;
    web.get(std::move(request), [&web, directory, file, done = std::move(done)](HttpAnswer answer) mutable {
        const auto cover = answer.ok() ? artworkURL(answer.body) : std::nullopt;
        if (!cover) {
            done(std::nullopt);
            return;
        }
        HttpRequest download;
        download.url = *cover;
        web.get(std::move(download), [directory, file, done = std::move(done)](HttpAnswer image) {
            if (!image.ok() || image.status != 200 || image.body.empty()) {
                done(std::nullopt);
                return;
            }
            if (!ensureOwnerOnlyFolder(directory).ok() || !writeFileAtomically(file, image.body).ok()) {
                done(std::nullopt);
                return;
            }
            done(fileAddressOf(file));
        });
    });
}

void prune(const std::filesystem::path& directory, std::size_t keeping) { keepNewestEntries(directory, keeping); }

}  // namespace nimbril::ArtworkLookup
