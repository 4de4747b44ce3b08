#pragma once

// What a test's launcher sends the test program's fork server, and the server's answer: the
// command line, the environment, the working folder and the file mask of one test case; its
// standard input, output and error travel beside them as file descriptors. Once the case has ended
// the server answers with its wait status.

#include <sys/types.h>

#include <optional>
#include <string>
#include <vector>

namespace nimbril::testing::forked {

struct ForkRequest {
    std::vector<std::string> arguments;    // argv, the program's path first
    std::vector<std::string> environment;  // "NAME=value"
    std::string folder;
    mode_t mask = 022;
};

// Length-prefixed strings: the request as one buffer, and back (none when it is malformed).
std::string encode(const ForkRequest& request);
std::optional<ForkRequest> decode(const std::string& bytes);

// The abstract socket name of the server for `program` under `environment`: a program rebuilt,
// or run under other variables (the sanitizers read theirs before main), gets a server of its own.
std::string serverName(const std::string& program, const std::vector<std::string>& environment);

// The variable that starts a test program as its own fork server, on that socket name.
inline constexpr const char* kServerVariable = "NIMBRIL_FORK_SERVER";

// Sends `bytes` with `fds` attached to the first byte; reads exactly `size` bytes with up to
// three descriptors attached. False when the peer went away.
bool sendWithDescriptors(int socket, const std::string& bytes, const std::vector<int>& fds);
bool receiveWithDescriptors(int socket, std::string& bytes, std::size_t size, std::vector<int>& fds);
bool sendAll(int socket, const void* data, std::size_t size);
bool receiveAll(int socket, void* data, std::size_t size);

}  // namespace nimbril::testing::forked
