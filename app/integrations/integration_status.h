#pragma once

#include <string>

namespace nimbril {

// How far one agent is connected to the app; `error` carries the sentence the settings show.
struct IntegrationStatus {
    enum class Kind { error, notInstalled, disconnected, connected, outdated };
    Kind kind = Kind::notInstalled;
    std::string message;  // only for `error`

    static IntegrationStatus error(std::string message) { return {Kind::error, std::move(message)}; }
    static IntegrationStatus notInstalled() { return {Kind::notInstalled, {}}; }
    static IntegrationStatus disconnected() { return {Kind::disconnected, {}}; }
    static IntegrationStatus connected() { return {Kind::connected, {}}; }
    static IntegrationStatus outdated() { return {Kind::outdated, {}}; }

    friend bool operator==(const IntegrationStatus&, const IntegrationStatus&) = default;
};

}  // namespace nimbril
