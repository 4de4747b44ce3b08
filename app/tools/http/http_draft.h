#pragma once

#include <string>
#include <vector>

namespace nimbril {

// A request as the person wrote it, in the form or as a cURL command: nothing completed or
// checked yet. Compared field by field, the order of headers and notes included.
struct HTTPDraft {
    struct Header {
        std::string name;
        std::string value;
        friend bool operator==(const Header&, const Header&) = default;
    };

    std::string method;  // as typed or chosen, not upper-cased
    std::string url;     // as typed
    std::vector<Header> headers;
    std::string body;  // sent as its UTF-8 bytes
    // What a cURL command held that a draft cannot carry; empty for a draft from the form.
    std::vector<std::string> notes;

    friend bool operator==(const HTTPDraft&, const HTTPDraft&) = default;
};

// Why a draft or a command cannot become a request: one sentence for the person.
struct HTTPFailure {
    std::string message;
    const std::string& description() const { return message; }
    friend bool operator==(const HTTPFailure&, const HTTPFailure&) = default;
};

}  // namespace nimbril
