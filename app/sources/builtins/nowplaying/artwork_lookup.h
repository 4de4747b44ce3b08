#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

namespace nimbril {

class HttpClient;

// Finds a cover for a player's track that came without one: a search of the music catalogue by
// artist and album (or title), the first result's cover in its large size, downloaded once into
// the artwork folder under a name made from the query, so the same item later finds it on disk.
namespace ArtworkLookup {

// The search answer's cover size and the one asked for.
inline constexpr std::string_view kSmallCover = "100x100bb";
inline constexpr std::string_view kLargeCover = "600x600bb";

// The search address on `host`, or none without an artist.
std::optional<std::string> searchURL(std::string_view host, const std::optional<std::string>& artist,
                                     const std::optional<std::string>& album, const std::string& title);
// The first result's cover address in the large size, when it is https.
std::optional<std::string> artworkURL(std::string_view searchResponse);
// "lookup-<20 hex digits>.img" in `directory`, from the lower-cased query.
std::filesystem::path cacheFile(const std::optional<std::string>& artist, const std::optional<std::string>& album,
                                const std::string& title, const std::filesystem::path& directory);
// Calls `done` once, maybe from inside this call, with the cover's file address or nothing: the
// cached file when there is one, else a fresh download. A failure leaves no file.
void artwork(HttpClient& web, std::string_view host, const std::optional<std::string>& artist,
             const std::optional<std::string>& album, const std::string& title, const std::filesystem::path& directory,
             std::function<void(std::optional<std::string>)> done);
// Deletes all but the `keeping` most recently modified entries of the folder.
void prune(const std::filesystem::path& directory, std::size_t keeping);

}  // namespace ArtworkLookup
}  // namespace nimbril
