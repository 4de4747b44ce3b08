#pragma once

#include <cstdint>
#include <string>

namespace nimbril {

// Why a request to the runtime, or a start of it, failed; each carries the sentence the person
// sees.
class RuntimeProcessError {
public:
    enum class Kind {
        terminated,      // the child exited; code() is its exit status
        rpc,             // the runtime answered with an error; code() and message() are its own
        notRunning,      // no running child to send to
        timedOut,        // no answer within the request's time-out
        launchFailed,    // the child could not be started; message() says why
        encodingFailed,  // the params hold a number JSON cannot write
        undecodable,     // an answer of the wrong shape; message() names what is wrong
    };

    static RuntimeProcessError terminated(int status) { return {Kind::terminated, status, {}}; }
    static RuntimeProcessError rpc(std::int64_t code, std::string message) {
        return {Kind::rpc, code, std::move(message)};
    }
    static RuntimeProcessError notRunning() { return {Kind::notRunning, 0, {}}; }
    static RuntimeProcessError timedOut() { return {Kind::timedOut, 0, {}}; }
    static RuntimeProcessError launchFailed(std::string reason) { return {Kind::launchFailed, 0, std::move(reason)}; }
    static RuntimeProcessError encodingFailed() { return {Kind::encodingFailed, 0, {}}; }
    static RuntimeProcessError undecodable(std::string detail) { return {Kind::undecodable, 0, std::move(detail)}; }

    Kind kind() const { return m_kind; }
    std::int64_t code() const { return m_code; }
    const std::string& message() const { return m_message; }
    std::string description() const;
    // The case with its values ("timedOut", "rpc(-32000, no)"): the plain form an HTTP client reads.
    std::string caseText() const;
    // The runtime's answer that it has no extension of the id asked for.
    bool saysNotLoaded() const { return m_kind == Kind::rpc && m_message.ends_with("is not loaded"); }

    friend bool operator==(const RuntimeProcessError&, const RuntimeProcessError&) = default;

private:
    RuntimeProcessError(Kind kind, std::int64_t code, std::string message)
        : m_kind(kind), m_code(code), m_message(std::move(message)) {}

    Kind m_kind;
    std::int64_t m_code;
    std::string m_message;
};

}  // namespace nimbril
