#include "tests/support/forked/fork_request.h"

#include <sys/socket.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>

namespace nimbril::testing::forked {
namespace {

void put(std::string& out, const std::string& text) {
    const auto size = static_cast<std::uint32_t>(text.size());
    out.append(reinterpret_cast<const char*>(&size), sizeof size);
    out += text;
}

bool take(const std::string& in, std::size_t& at, std::string& text) {
    std::uint32_t size = 0;
    if (in.size() - at < sizeof size) return false;
    std::memcpy(&size, in.data() + at, sizeof size);
    at += sizeof size;
    if (in.size() - at < size) return false;
    text.assign(in, at, size);
    at += size;
    return true;
}

bool takeList(const std::string& in, std::size_t& at, std::vector<std::string>& list) {
    std::string count;
    if (!take(in, at, count)) return false;
    const unsigned long n = std::strtoul(count.c_str(), nullptr, 10);
    if (n > in.size()) return false;
    list.resize(n);
    for (std::string& item : list)
        if (!take(in, at, item)) return false;
    return true;
}

void putList(std::string& out, const std::vector<std::string>& list) {
    put(out, std::to_string(list.size()));
    for (const std::string& item : list) put(out, item);
}

std::uint64_t fnv(std::uint64_t hash, const std::string& text) {
    for (const unsigned char c : text) {
        hash ^= c;
        hash *= 1099511628211ull;
    }
    return hash * 1099511628211ull;  // the end of one piece counts too
}

}  // namespace

std::string encode(const ForkRequest& request) {
    std::string out;
    putList(out, request.arguments);
    putList(out, request.environment);
    put(out, request.folder);
    put(out, std::to_string(request.mask));
    return out;
}

std::optional<ForkRequest> decode(const std::string& bytes) {
    ForkRequest request;
    std::size_t at = 0;
    std::string mask;
    if (!takeList(bytes, at, request.arguments) || !takeList(bytes, at, request.environment) ||
        !take(bytes, at, request.folder) || !take(bytes, at, mask) || at != bytes.size() || request.arguments.empty())
        return std::nullopt;
    request.mask = static_cast<mode_t>(std::strtoul(mask.c_str(), nullptr, 10) & 0777);
    return request;
}

std::string serverName(const std::string& program, const std::vector<std::string>& environment) {
    std::error_code error;
    const std::string real = std::filesystem::canonical(program, error).string();
    struct stat facts {};
    ::stat(real.c_str(), &facts);
    std::uint64_t hash = 14695981039346656037ull;
    hash = fnv(hash, real);
    hash = fnv(hash, std::to_string(facts.st_dev) + ":" + std::to_string(facts.st_ino) + ":" +
                         std::to_string(facts.st_size) + ":" + std::to_string(facts.st_mtim.tv_sec) + "." +
                         std::to_string(facts.st_mtim.tv_nsec));
    std::vector<std::string> sorted = environment;
    std::sort(sorted.begin(), sorted.end());
    for (const std::string& variable : sorted) hash = fnv(hash, variable);
    char name[64];
    std::snprintf(name, sizeof name, "nimbril-fork-%u-%016llx", static_cast<unsigned>(::getuid()),
                  static_cast<unsigned long long>(hash));
    return name;
}

bool sendAll(int socket, const void* data, std::size_t size) {
    const char* at = static_cast<const char*>(data);
    while (size > 0) {
        const ssize_t sent = ::send(socket, at, size, MSG_NOSIGNAL);
        if (sent < 0 && errno == EINTR) continue;
        if (sent <= 0) return false;
        at += sent;
        size -= static_cast<std::size_t>(sent);
    }
    return true;
}

bool receiveAll(int socket, void* data, std::size_t size) {
    char* at = static_cast<char*>(data);
    while (size > 0) {
        const ssize_t got = ::recv(socket, at, size, 0);
        if (got < 0 && errno == EINTR) continue;
        if (got <= 0) return false;
        at += got;
        size -= static_cast<std::size_t>(got);
    }
    return true;
}

bool sendWithDescriptors(int socket, const std::string& bytes, const std::vector<int>& fds) {
    const auto size = static_cast<std::uint32_t>(bytes.size());
    iovec part{const_cast<std::uint32_t*>(&size), sizeof size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 3)] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = CMSG_SPACE(sizeof(int) * fds.size());
    cmsghdr* header = CMSG_FIRSTHDR(&message);
    header->cmsg_level = SOL_SOCKET;
    header->cmsg_type = SCM_RIGHTS;
    header->cmsg_len = CMSG_LEN(sizeof(int) * fds.size());
    std::memcpy(CMSG_DATA(header), fds.data(), sizeof(int) * fds.size());
    ssize_t sent;
    do sent = ::sendmsg(socket, &message, MSG_NOSIGNAL);
    while (sent < 0 && errno == EINTR);
    if (sent != static_cast<ssize_t>(sizeof size)) return false;
    return sendAll(socket, bytes.data(), bytes.size());
}

bool receiveWithDescriptors(int socket, std::string& bytes, std::size_t limit, std::vector<int>& fds) {
    std::uint32_t size = 0;
    iovec part{&size, sizeof size};
    alignas(cmsghdr) char control[CMSG_SPACE(sizeof(int) * 3)] = {};
    msghdr message{};
    message.msg_iov = &part;
    message.msg_iovlen = 1;
    message.msg_control = control;
    message.msg_controllen = sizeof control;
    ssize_t got;
    do got = ::recvmsg(socket, &message, MSG_CMSG_CLOEXEC | MSG_WAITALL);
    while (got < 0 && errno == EINTR);
    if (got != static_cast<ssize_t>(sizeof size)) return false;
    for (cmsghdr* header = CMSG_FIRSTHDR(&message); header; header = CMSG_NXTHDR(&message, header)) {
        if (header->cmsg_level != SOL_SOCKET || header->cmsg_type != SCM_RIGHTS) continue;
        const std::size_t count = (header->cmsg_len - CMSG_LEN(0)) / sizeof(int);
        for (std::size_t i = 0; i < count; ++i) {
            int fd;
            std::memcpy(&fd, CMSG_DATA(header) + i * sizeof(int), sizeof fd);
            fds.push_back(fd);
        }
    }
    if (size > limit) return false;
    bytes.resize(size);
    return receiveAll(socket, bytes.data(), size);
}

}  // namespace nimbril::testing::forked
