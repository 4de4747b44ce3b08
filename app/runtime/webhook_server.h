#pragma once

#include "app/base/result.h"
#include "app/base/wired.h"
#include "app/model/vesk_action.h"
#include "app/model/vesk_payload.h"
#include "app/model/vesk_state.h"
#include "app/model/json_reader.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/scheduler.h"
#include "app/runtime/hook_dispatch.h"
#include "app/runtime/http_request_parser.h"
#include "app/runtime/http_request_reader.h"
#include "app/runtime/json_value.h"
#include "app/platform/sockets/loopback_listener.h"

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <deque>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <variant>
#include <vector>

namespace nimbril {

// Why the server could not start.
struct WebhookServerError {
    enum class Code { NoPortAvailable, ConfigWriteFailed, Listener, Folder };
    Code code = Code::NoPortAvailable;
    std::string detail;  // the platform's words for Listener and Folder

    // The sentence for the person.
    std::string description() const;
    // The plain form for the log: the case name for the server's own errors, else the detail.
    std::string logText() const;
};

// The local HTTP API: a loopback listener, the endpoint file with port and bearer token, one
// request per connection read under a whole-request deadline, the routes, and requests held
// until a person or an extension answers. All of it runs on one thread (the owner's event
// loop); the transport feeds it bytes and carries its replies. Posted cards are taken in one
// request after another: each body is decoded (a large one away from that thread when a
// background is given) and its cards handed to the host in slices of about 20 ms of the thread's
// time, so a megabyte of small cards never holds the thread; the reply goes out when the last
// slice is in.
class WebhookServer final : public LoopbackConnectionHandler {
public:
    static constexpr double kRequestTimeout = 10.0;
    static constexpr std::size_t kMaxConcurrentConnections = 256;
    static constexpr double kMaxHoldSeconds = 600.0;
    // A post of at most this many cards reaches the host in one go; larger ones in slices that
    // grow or shrink towards kSliceSeconds of the thread's time each, never below this size.
    static constexpr std::size_t kFirstSlice = 64;
    static constexpr std::size_t kLargestSlice = 16384;
    static constexpr double kSliceSeconds = 0.02;
    // A body of at most this many bytes is decoded on the server's thread, at once (a card of
    // 1 KB in under 10 us, the largest body of small cards in about 5 ms); only a larger one goes
    // to the background, where the trip there and back costs less than its decoding.
    static constexpr std::size_t kLargestInlineBody = 64 * 1024;

    // A refused body: always 400 with {"error": message}.
    struct Refusal {
        int status = 400;
        JSONValue body;
    };

    // Decoded cards and how many sequence numbers the decoding gave out, counting from its first.
    struct Decoded {
        Result<std::vector<VeskPayload>, Refusal> payloads;
        std::int64_t stamped = 0;
    };

    // Without a background, every body is decoded on the server's own thread.
    WebhookServer(std::filesystem::path configFile, std::string version, LoopbackListener& listener,
                  Scheduler& scheduler, const Clock& clock, BackgroundWork* background = nullptr);
    ~WebhookServer();
    WebhookServer(const WebhookServer&) = delete;
    WebhookServer& operator=(const WebhookServer&) = delete;

    // Connected by the extension host before `start`; each runs on the server's thread.
    Wired<void(std::vector<VeskPayload> payloads, std::optional<std::string> sender)> onIngestVesks{
        "WebhookServer::onIngestVesks"};
    Wired<void(const std::string& id, std::optional<VeskState> state, std::optional<double> dismissAfter)> onEndVesk{
        "WebhookServer::onEndVesk"};
    Wired<void(const std::string& id)> onRemoveVesk{"WebhookServer::onRemoveVesk"};
    // Left unset while no extension runtime runs: hook events are then answered 503. The host
    // answers through `reply`, now or later, exactly once. A client that waits for the
    // extension's answer gets a reply id, and waits `waitSeconds` once the event is held.
    std::function<void(const std::string& extensionId, JSONValue event, std::optional<std::string> replyId,
                       double waitSeconds, std::function<void(HookDispatch)> reply)>
        onHookEvent;

    // Binds from `preferredPort` upward (skipping the OAuth callback's port), makes a new token
    // and writes the endpoint file. Does nothing when already serving.
    Result<void, WebhookServerError> start(std::uint16_t preferredPort, int maxAttempts);
    // Closes the listener and every connection, then ends every held request. The endpoint
    // file stays.
    void stop();

    std::optional<std::uint16_t> port() const { return m_port; }
    const std::string& token() const { return m_token; }
    std::size_t connectionCount() const { return m_connections.size(); }
    std::size_t heldCount() const { return m_pendingHolds.size(); }

    // Transport side. `accept` gives the connection's id, or 0 after closing a connection over
    // the limit. At the limit a new connection closes the oldest one that has not shown a whole
    // head with the token instead: idle or tokenless connections never shut out a client that
    // has the token. Only when every open connection has shown it is the new one closed.
    ConnectionId accept(std::shared_ptr<LoopbackConnection> connection) override;
    void received(ConnectionId id, std::string_view bytes) override;
    // The peer finished sending or the connection failed.
    void peerClosed(ConnectionId id) override;
    void listenerFailed() override;

    // Extension host side.
    // Answers the request waiting on the card with 200 and removes the card; false when none waits.
    bool answer(const std::string& veskID, const VeskAction& action, const std::optional<std::string>& input);
    // Ends every request waiting on the card with 410.
    void releaseHolds(const std::string& veskID);
    // Answers a held hook event; an unknown reply id is ignored.
    void resolveHeld(const std::string& replyId, int status, std::optional<JSONValue> body);

    // Decodes a posted body into payloads, namespacing ids and stamping missing sequence numbers.
    Result<std::vector<VeskPayload>, Refusal> decodePayloads(std::string_view body);
    // The same decoding on any thread, stamping from `firstStamp` on.
    static Decoded decodePayloads(std::string_view body, const VeskDecoderSettings& settings, std::int64_t firstStamp);

    // The "from" query value with white space collapsed, cut to 40 characters; none when empty.
    static std::optional<std::string> senderName(std::string_view from);
    // Compares without an early exit, so the time taken does not tell where they differ.
    static bool constantTimeEquals(std::string_view a, std::string_view b);
    // Rewrites "id" of one raw payload object: a slug of the title when missing, and the
    // "webhook/" namespace when it has no "/".
    static void normalizeID(nlohmann::json& payload);
    // A whole text read as a number of seconds ("30", "2.5", "1e3", "inf", "nan"); none when it
    // is no number. Independent of the process locale.
    static std::optional<double> readSeconds(std::string_view text);

private:
    enum class Phase { Reading, Routing, Held };
    struct Connection {
        std::shared_ptr<LoopbackConnection> transport;
        HTTPRequestReader reader;
        Phase phase = Phase::Reading;
        bool headLookedAt = false;  // its whole head has come and its token was checked
        // A HEAD request, known from its first word: whatever answers it goes out without a body.
        bool askedForHead = false;
    };
    struct Hold {
        ConnectionId connection = 0;
        Scheduler::TaskId timer = Scheduler::kNoTask;
        bool watchesHangUp = false;
    };
    struct Reply {
        int status;
        JSONValue body;
        std::string_view allow = {};  // the methods a 405 names
    };
    // One post of cards on its way to the host.
    struct Intake {
        std::uint64_t serial = 0;
        ConnectionId connection = 0;
        std::string body;
        std::optional<std::string> sender;
        std::optional<double> holdSeconds;  // a waiting post
        std::optional<std::vector<VeskPayload>> payloads;
        std::size_t handed = 0;
    };

    void serve(ConnectionId id, HTTPParseResult result);
    void respond(ConnectionId id, int status, const JSONValue& body, std::string_view allow = {});
    void dropConnection(ConnectionId id);
    void armDeadlineTimer();
    void deadlinesPassed();
    Result<void, WebhookServerError> writeConfigFile();
    bool authorised(const HTTPRequest& request) const;

    // Routing: a reply now, or none when the request waits (held or handed to the host).
    // The request is the server's to take from: a posted body is moved on, not copied.
    void handle(ConnectionId id, HTTPRequest& request);
    std::optional<Reply> route(ConnectionId id, HTTPRequest& request);
    // The answer for a request no route takes, after the method and the resource its path names.
    static Reply unrouted(std::string_view method, std::string_view path);
    Reply handleEndVesk(const std::string& id, std::string_view body);
    Reply handleRemoveVesk(const std::string& id);
    std::optional<Reply> handleHookEvent(ConnectionId id, const std::string& extensionId, std::string_view body,
                                         const std::string* awaitParam);
    void hookDispatched(ConnectionId id, const std::optional<std::string>& replyId, double holdSeconds,
                        const HookDispatch& dispatch);

    // Posted cards: queued, decoded, checked and handed on in slices, one post after another.
    void takeIn(Intake intake);
    void advanceIntakes();
    void decodeInBackground(Intake& intake);
    void decodedInBackground(std::uint64_t serial, Decoded decoded);
    // Answers a refusal and gives false, or keeps the payloads (and parks a waiting post).
    bool accept(Intake& intake, Result<std::vector<VeskPayload>, Refusal> payloads);
    // Hands the next slice on; true once the last one is in and the post is answered.
    bool handOn(Intake& intake);

    // Holds: parks the connection under the reply id; exactly one `endHold` ends it.
    void hold(const std::string& replyId, ConnectionId id, double timeoutSeconds, bool watchesHangUp);
    bool endHold(const std::string& replyId, int status, const JSONValue& body);
    void timeoutHold(const std::string& replyId);
    void hangUp(const std::string& replyId);

    std::filesystem::path m_configFile;
    std::string m_version;
    LoopbackListener& m_listener;
    Scheduler& m_scheduler;
    const Clock& m_clock;
    BackgroundWork* m_background;

    bool m_listening = false;
    std::optional<std::uint16_t> m_port;
    std::string m_token;
    std::int64_t m_nextStampedSeq;

    ConnectionId m_nextConnection = 1;
    std::unordered_map<ConnectionId, Connection> m_connections;
    // Connections still reading, by id; ids and deadlines grow together, so one timer for the
    // first one suffices.
    std::map<ConnectionId, double> m_deadlines;
    // Connections that have not shown a whole head with the token, oldest first: the ones a new
    // connection may take the place of at the limit.
    std::set<ConnectionId> m_unproven;
    Scheduler::TaskId m_deadlineTimer = Scheduler::kNoTask;

    std::map<std::string, Hold> m_pendingHolds;
    std::map<std::string, std::string> m_heldVesks;
    // Hook events handed to the host whose answer is not back yet, with any resolution that
    // arrived before it: the extension may answer before the host reports the event held.
    std::map<std::string, std::optional<Reply>> m_dispatchingHooks;

    std::deque<Intake> m_intakes;
    std::uint64_t m_nextIntake = 1;
    bool m_decoding = false;  // the front post's body is being decoded in the background
    std::size_t m_sliceSize;  // cards handed on at once, following the time a slice takes
    Scheduler::TaskId m_intakeTask = Scheduler::kNoTask;

    // Lets late answers from the host find out that the server is gone.
    std::shared_ptr<WebhookServer*> m_self;
};

}  // namespace nimbril
