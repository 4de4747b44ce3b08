#pragma once

#include "app/runtime/json_value.h"

#include <string>
#include <string_view>

namespace nimbril {

// The reason phrase the local API sends with a status; "OK" for any status it does not know.
std::string_view statusText(int status);

// What a reply carries besides its status and its body.
struct ReplyFraming {
    std::string_view allow;    // the methods a 405 names in "Allow"; no field when empty
    bool withoutBody = false;  // an answer to HEAD: the head the body would have, and no body
};

// The whole reply: status line, JSON content headers, "Connection: close", the challenge of a
// 401 and the body (none for 204, which carries no length either). A body that cannot be
// written (a NaN inside) goes out as {}.
std::string encodeReply(int status, const JSONValue& body, ReplyFraming framing = {});

// {"error": message}, the body of every refusal.
JSONValue errorBody(std::string_view message);

}  // namespace nimbril
