#pragma once

#include "app/runtime/json_value.h"

namespace nimbril {

// The extension host's answer to an agent hook event: refuse or answer at once with a status
// and body, or hold the request until the extension answers it by reply id.
struct HookDispatch {
    enum class Kind { Rejected, Immediate, Held };
    Kind kind = Kind::Held;
    int status = 0;
    JSONValue body;

    static HookDispatch rejected(int status, JSONValue body) { return {Kind::Rejected, status, std::move(body)}; }
    static HookDispatch immediate(int status, JSONValue body) { return {Kind::Immediate, status, std::move(body)}; }
    static HookDispatch held() { return {Kind::Held, 0, JSONValue()}; }
};

}  // namespace nimbril
