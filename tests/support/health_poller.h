#pragma once
// Asks the local API for GET /v1/health every 50 ms from a thread of its own, as a tool would
// while something else keeps the application busy, and notes how long the slowest answer took.

#include "tests/support/loopback_request.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <string>
#include <thread>

namespace nimbril::testing {

class HealthPoller {
public:
    using Clock = std::chrono::steady_clock;

    HealthPoller(std::uint16_t port, std::string token, std::chrono::milliseconds every = std::chrono::milliseconds(50))
        : m_port(port), m_token(std::move(token)), m_every(every), m_thread([this] { run(); }) {}
    ~HealthPoller() {
        m_stopping = true;
        if (m_thread.joinable()) m_thread.join();
    }
    HealthPoller(const HealthPoller&) = delete;
    HealthPoller& operator=(const HealthPoller&) = delete;

    // Ends the polling after the ask under way, which the server's thread must answer: `wait`
    // runs that thread's events until the condition it is given holds, or gives up. What the
    // poller saw stays readable.
    template <typename Wait>
    bool stop(Wait&& wait) {
        m_stopping = true;
        const bool ended = wait([this] { return m_ended.load(); });
        if (ended && m_thread.joinable()) m_thread.join();
        return ended;
    }
    int answered() const { return m_answered; }
    // Asks that got no 200 answer.
    int failed() const { return m_failed; }
    // The slowest ask, in milliseconds, an unanswered one included.
    double worstMilliseconds() const { return m_worst; }

private:
    void run() {
        auto next = Clock::now();
        while (!m_stopping) {
            const auto started = Clock::now();
            const bool ok = askOnce();
            const double took = std::chrono::duration<double, std::milli>(Clock::now() - started).count();
            m_worst = std::max(m_worst.load(), took);
            ++(ok ? m_answered : m_failed);
            next += m_every;
            std::this_thread::sleep_until(std::max(next, Clock::now()));
        }
        m_ended = true;
    }

    bool askOnce() const {
        const std::string request = "GET /v1/health HTTP/1.1\r\nHost: 127.0.0.1\r\nAuthorization: Bearer " + m_token +
                                    "\r\nConnection: close\r\n\r\n";
        return loopbackRequest(m_port, request).starts_with("HTTP/1.1 200");
    }

    const std::uint16_t m_port;
    const std::string m_token;
    const std::chrono::milliseconds m_every;
    std::atomic<bool> m_stopping = false;
    std::atomic<bool> m_ended = false;
    std::atomic<int> m_answered = 0;
    std::atomic<int> m_failed = 0;
    std::atomic<double> m_worst = 0;
    std::thread m_thread;
};

}  // namespace nimbril::testing
