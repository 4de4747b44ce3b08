#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <variant>

namespace nimbril {

class WebhookServer;

// The transport's side of one accepted connection. The server calls exactly one of the two,
// once; after that the transport reports nothing more for the connection.
class WebhookConnection {
public:
    virtual ~WebhookConnection() = default;
    // Sends the bytes as the final message, then closes; a failed send is ignored.
    virtual void sendAndClose(std::string bytes) = 0;
    // Closes without sending anything.
    virtual void close() = 0;
};

// Binds the loopback listener. Accepted connections are handed to the server's `accept`, and
// what arrives on them to `received` and `peerClosed`; a listener that fails after binding
// calls `listenerFailed`.
class WebhookListener {
public:
    virtual ~WebhookListener() = default;
    // Binds 127.0.0.1 at `port` (0: a free port the system picks) and starts accepting.
    // Gives the bound port, or the platform's error in words.
    virtual std::variant<std::uint16_t, std::string> listen(std::uint16_t port, WebhookServer& server) = 0;
    // Stops accepting and unbinds; open connections are not touched.
    virtual void close() = 0;
};

}  // namespace nimbril
