#include "app/runtime/runtime_process_error.h"

namespace nimbril {

std::string RuntimeProcessError::description() const {
    switch (m_kind) {
        case Kind::terminated:
            return "The runtime process exited (status " + std::to_string(m_code) + ").";
        case Kind::rpc:
            return "Runtime error " + std::to_string(m_code) + ": " + m_message;
        case Kind::notRunning:
            return "The runtime process isn’t running.";
        case Kind::timedOut:
            return "The runtime didn’t respond in time.";
        case Kind::launchFailed:
            return m_message;
        case Kind::encodingFailed:
            return "The request to the runtime couldn’t be written as JSON.";
        case Kind::undecodable:
            return "The runtime’s answer couldn’t be read (" + m_message + ").";
    }
    return {};
}

std::string RuntimeProcessError::caseText() const {
    switch (m_kind) {
        case Kind::terminated:
            return "terminated(" + std::to_string(m_code) + ")";
        case Kind::rpc:
            return "rpc(" + std::to_string(m_code) + ", " + m_message + ")";
        case Kind::notRunning:
            return "notRunning";
        case Kind::timedOut:
            return "timedOut";
        case Kind::launchFailed:
            return "launchFailed(" + m_message + ")";
        case Kind::encodingFailed:
            return "encodingFailed";
        case Kind::undecodable:
            return "undecodable(" + m_message + ")";
    }
    return {};
}

}  // namespace nimbril
