#pragma once
// A local program that holds connections to a port on 127.0.0.1 open without sending a byte,
// from a thread of its own, and opens a new one for each the server closes: what any program of
// the person's could do to the local API.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <thread>
#include <vector>

namespace nimbril::testing {

class IdleConnections {
public:
    IdleConnections(std::uint16_t port, std::size_t count)
        : m_port(port), m_count(count), m_thread([this] { run(); }) {}
    ~IdleConnections() {
        m_stopping = true;
        if (m_thread.joinable()) m_thread.join();
    }
    IdleConnections(const IdleConnections&) = delete;
    IdleConnections& operator=(const IdleConnections&) = delete;

    // Connections open at the moment, and how many the server has closed so far.
    std::size_t open() const { return m_open; }
    std::size_t closedByServer() const { return m_closedByServer; }

private:
    int connectOnce() const {
        const int fd = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        if (fd < 0) return -1;
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_port = htons(m_port);
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        if (::connect(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0) {
            ::close(fd);
            return -1;
        }
        return fd;
    }

    void run() {
        std::vector<pollfd> watched;
        while (!m_stopping) {
            while (watched.size() < m_count) {
                const int fd = connectOnce();
                if (fd < 0) break;
                watched.push_back({fd, POLLIN, 0});
            }
            m_open = watched.size();
            if (::poll(watched.data(), watched.size(), 20) <= 0) continue;
            // Readable here means closed: the server sends an idle connection nothing else.
            std::vector<pollfd> kept;
            kept.reserve(watched.size());
            for (const pollfd& watch : watched) {
                if (watch.revents == 0) {
                    kept.push_back({watch.fd, POLLIN, 0});
                    continue;
                }
                ::close(watch.fd);
                ++m_closedByServer;
            }
            watched = std::move(kept);
        }
        for (const pollfd& watch : watched) ::close(watch.fd);
        m_open = 0;
    }

    const std::uint16_t m_port;
    const std::size_t m_count;
    std::atomic<bool> m_stopping = false;
    std::atomic<std::size_t> m_open = 0;
    std::atomic<std::size_t> m_closedByServer = 0;
    std::thread m_thread;
};

}  // namespace nimbril::testing
