#include "tests/support/own_loopback.h"

#include <fcntl.h>
#include <net/if.h>
#include <sched.h>
#include <sys/ioctl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>

namespace nimbril::testing {
namespace {

bool bringLoopbackUp() {
    const int fd = ::socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return false;
    ifreq request{};
    std::strncpy(request.ifr_name, "lo", IFNAMSIZ - 1);
    bool up = ::ioctl(fd, SIOCGIFFLAGS, &request) == 0;
    request.ifr_flags = static_cast<short>(request.ifr_flags | IFF_UP | IFF_RUNNING);
    up = up && ::ioctl(fd, SIOCSIFFLAGS, &request) == 0;
    ::close(fd);
    return up;
}

}  // namespace

OwnLoopback::OwnLoopback() {
    m_before = ::open("/proc/thread-self/ns/net", O_RDONLY | O_CLOEXEC);
    // Only a namespace this thread can leave again: a user namespace of its own would keep it
    // (and whatever else runs in this process afterwards) away from the shared network for good.
    if (m_before < 0 || ::unshare(CLONE_NEWNET) != 0) {
        std::fprintf(stderr, "[ network  ] no network of its own (%s); on the shared loopback\n", std::strerror(errno));
        return;
    }
    m_entered = true;
    if (!bringLoopbackUp()) std::fprintf(stderr, "[ network  ] its loopback did not come up: %s\n", std::strerror(errno));
}

OwnLoopback::~OwnLoopback() {
    if (m_entered && ::setns(m_before, CLONE_NEWNET) != 0)
        std::fprintf(stderr, "[ network  ] could not go back to the shared network: %s\n", std::strerror(errno));
    if (m_before >= 0) ::close(m_before);
}

}  // namespace nimbril::testing
