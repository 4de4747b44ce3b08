#include "app/runtime/webhook_reply.h"

namespace nimbril {

std::string_view statusText(int status) {
    switch (status) {
        case 202:
            return "Accepted";
        case 204:
            return "No Content";
        case 400:
            return "Bad Request";
        case 401:
            return "Unauthorized";
        case 404:
            return "Not Found";
        case 405:
            return "Method Not Allowed";
        case 408:
            return "Request Timeout";
        case 409:
            return "Conflict";
        case 410:
            return "Gone";
        case 411:
            return "Length Required";
        case 413:
            return "Payload Too Large";
        case 414:
            return "URI Too Long";
        case 500:
            return "Internal Server Error";
        case 501:
            return "Not Implemented";
        case 503:
            return "Service Unavailable";
        case 505:
            return "HTTP Version Not Supported";
        default:
            return "OK";
    }
}

std::string encodeReply(int status, const JSONValue& body, ReplyFraming framing) {
    std::string reply = "HTTP/1.1 " + std::to_string(status) + " " + std::string(statusText(status)) +
                        "\r\nContent-Type: application/json\r\n";
    // A 204 has no body, and RFC 9110 forbids a length with it.
    std::string bytes;
    if (status != 204) {
        bytes = body.serialized().value_or("{}");
        reply += "Content-Length: " + std::to_string(bytes.size()) + "\r\n";
    }
    reply += "Connection: close\r\n";
    // Every 401 names the scheme its credentials take (RFC 9110 asks it of each).
    if (status == 401) reply += "WWW-Authenticate: Bearer\r\n";
    if (!framing.allow.empty()) {
        reply += "Allow: ";
        reply += framing.allow;
        reply += "\r\n";
    }
    reply += "\r\n";
    if (!framing.withoutBody) reply += bytes;
    return reply;
}

JSONValue errorBody(std::string_view message) { return JSONValue::object({{"error", JSONValue(message)}}); }

}  // namespace nimbril
