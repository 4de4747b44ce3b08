#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

// What a later launch asks of the running application: show itself again, follow a link, or
// open a file.
struct InstanceRequest {
    enum class Kind { reopen, url, file };

    Kind kind = Kind::reopen;
    std::string value;

    friend bool operator==(const InstanceRequest&, const InstanceRequest&) = default;
};

// The requests of a command line (program name excluded): each argument that is a URL or a file;
// "file:" URLs become files. Switches, and the value after "--profile", are no requests. None at
// all asks for a reopen.
std::vector<InstanceRequest> instanceRequests(const std::vector<std::string>& arguments);

// A message of requests: one line per request, then the line "end". A value holding a line break
// is left out, since no link or file name a person opens holds one. A later launch sends one, and
// the running application answers with one holding the requests it did not take.
std::string encodeInstanceRequests(const std::vector<InstanceRequest>& requests);
// The requests of a message up to its end line, or of all of it when it has none (as a launch of
// an earlier version sends them); unknown or malformed lines are skipped.
std::vector<InstanceRequest> decodeInstanceRequests(std::string_view text);
// Whether the message's end line has arrived.
bool isWholeInstanceMessage(std::string_view text);

// Where the running application listens: "$XDG_RUNTIME_DIR/nimbril[-<profile>].socket", the
// runtime folder being private to the user; without one, the same name in the user's own folder
// "nimbril-<user id>" of the temporary folder (see ensurePrivateSocketFolder).
// Whether the session's runtime folder can hold the socket: an absolute path.
bool isRuntimeFolder(const std::optional<std::string>& runtimeFolder);

std::filesystem::path instanceSocketPath(const std::optional<std::string>& runtimeFolder, unsigned userID,
                                         const std::optional<std::string>& profile);

}  // namespace nimbril
