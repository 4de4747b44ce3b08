#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include "app/base/result.h"

namespace nimbril {

// The transport's side of one accepted connection. The handler ends it by calling exactly one of
// `sendAndClose` and `close`, once; after that the transport reports nothing more for the
// connection.
class LoopbackConnection {
public:
    virtual ~LoopbackConnection() = default;
    // Sends the bytes (an interim answer) and goes on reading; what is sent later follows them.
    virtual void send(std::string bytes) = 0;
    // Sends the bytes as the final message, then closes; a failed send is ignored.
    virtual void sendAndClose(std::string bytes) = 0;
    // Closes without sending anything.
    virtual void close() = 0;
};

// Who a listener reports to: the server that reads requests off plain bytes.
class LoopbackConnectionHandler {
public:
    using ConnectionId = std::uint64_t;

    virtual ~LoopbackConnectionHandler() = default;
    // The connection's id, or 0 when the handler closed the connection at once (over its limit).
    virtual ConnectionId accept(std::shared_ptr<LoopbackConnection> connection) = 0;
    virtual void received(ConnectionId id, std::string_view bytes) = 0;
    // The peer finished sending or the connection failed.
    virtual void peerClosed(ConnectionId id) = 0;
    // The listener stopped working after it was bound.
    virtual void listenerFailed() = 0;
};

// Binds a listener on the loopback interface and hands what it accepts to a handler.
class LoopbackListener {
public:
    virtual ~LoopbackListener() = default;
    // Binds 127.0.0.1 at `port` (0: a free port the system picks) and starts accepting.
    // Gives the bound port, or the platform's error in words.
    virtual Result<std::uint16_t, std::string> listen(std::uint16_t port, LoopbackConnectionHandler& handler) = 0;
    // Stops accepting and unbinds; open connections are not touched.
    virtual void close() = 0;
};

}  // namespace nimbril
