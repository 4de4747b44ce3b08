#pragma once
// How a transfer that got no usable answer reads as this platform's HTTP failure, whatever
// library carried it.

#include "app/platform/network/http_client.h"

namespace nimbril {

struct TransferFailure {
    HttpError kind;
    const char* phrase;
};

// What a transfer's trouble looked like besides the library's error code.
struct TransferTrouble {
    // The network reported no connection to the internet when the transfer failed.
    bool offline = false;
    // The TLS peer's certificate was refused (Qt reports it before the handshake fails).
    bool certificate = false;
    // The request followed redirects from any origin but not from https to http.
    bool noLessSafeRedirects = false;
};

}  // namespace nimbril
