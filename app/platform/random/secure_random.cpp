#include "app/platform/random/secure_random.h"

#include <sys/random.h>

#include <cerrno>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace nimbril {
namespace {

// The errno of the failure, or 0 when every byte was filled.
int tryFillRandom(unsigned char* bytes, std::size_t count) {
    std::size_t filled = 0;
    while (filled < count) {
        ssize_t got = ::getrandom(bytes + filled, count - filled, 0);
        if (got < 0) {
            if (errno == EINTR) continue;
            return errno;
        }
        filled += static_cast<std::size_t>(got);
    }
    return 0;
}

void fillRandom(unsigned char* bytes, std::size_t count) {
    // Without the kernel's generator there is no safe token to hand out.
    if (tryFillRandom(bytes, count) != 0) std::abort();
}

std::string hex(const unsigned char* bytes, std::size_t count, const char* digits) {
    std::string out;
    out.reserve(count * 2);
    for (std::size_t i = 0; i < count; ++i) {
        out.push_back(digits[bytes[i] >> 4]);
        out.push_back(digits[bytes[i] & 0x0F]);
    }
    return out;
}

}  // namespace

std::string RandomError::description() const {
    return "The system's random source failed (" + std::string(std::strerror(errorNumber)) + ").";
}

Result<std::string, RandomError> secureRandomBytes(std::size_t byteCount) {
    std::string bytes(byteCount, '\0');
    const int failure = tryFillRandom(reinterpret_cast<unsigned char*>(bytes.data()), bytes.size());
    if (failure != 0) return RandomError{failure};
    return bytes;
}

std::string generateToken(std::size_t byteCount) {
    std::vector<unsigned char> bytes(byteCount);
    fillRandom(bytes.data(), bytes.size());
    return hex(bytes.data(), bytes.size(), "0123456789abcdef");
}

std::string makeUUID() {
    unsigned char bytes[16];
    fillRandom(bytes, sizeof bytes);
    bytes[6] = static_cast<unsigned char>((bytes[6] & 0x0F) | 0x40);
    bytes[8] = static_cast<unsigned char>((bytes[8] & 0x3F) | 0x80);
    std::string digits = hex(bytes, sizeof bytes, "0123456789ABCDEF");
    return digits.substr(0, 8) + "-" + digits.substr(8, 4) + "-" + digits.substr(12, 4) + "-" + digits.substr(16, 4) +
           "-" + digits.substr(20);
}

}  // namespace nimbril
