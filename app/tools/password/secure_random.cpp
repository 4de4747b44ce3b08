#include "app/tools/password/secure_random.h"

#include <cerrno>

namespace nimbril {

SecureRandom::SecureRandom(Bytes bytes) : m_bytes(std::move(bytes)) {}

std::uint64_t SecureRandom::next() {
    if (m_outcome.ok()) {
        auto bytes = m_bytes(8);
        if (bytes.ok() && bytes.value().size() == 8) {
            std::uint64_t value = 0;
            for (unsigned char byte : bytes.value()) value = (value << 8) | byte;
            return value;
        }
        // A short answer is as useless as none.
        m_outcome = bytes.ok() ? RandomError{EIO} : bytes.error();
    }
    return m_standIn.next();
}

}  // namespace nimbril
