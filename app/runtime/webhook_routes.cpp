// Authorisation and the five routes of the local API, and the answers for what none of them takes.
#include "app/base/ascii.h"
#include "app/base/local_api.h"
#include "app/platform/random/secure_random.h"
#include "app/runtime/webhook_reply.h"
#include "app/runtime/webhook_server.h"

#include <algorithm>
#include <cctype>
#include <clocale>
#include <cmath>
#include <cstdlib>

namespace nimbril {
namespace {

constexpr std::string_view kBearer = "Bearer ";
using local_api::kEndPathSuffix;
using local_api::kHooksPathPrefix;
using local_api::kVeskPathPrefix;
using local_api::namespacedCardID;

JSONValue notFound() { return errorBody("not found"); }

// The methods some route answers. Any other, however standard, no resource here answers.
bool isServedMethod(std::string_view method) {
    return method == "GET" || method == "HEAD" || method == "POST" || method == "DELETE";
}

// The methods the routes answer at `path`, as "Allow" lists them; empty where the path names no
// resource. An id that a route refuses as empty names none.
std::string_view methodsAnsweredAt(std::string_view path) {
    if (path == local_api::kHealthPath) return "GET, HEAD";
    if (path == local_api::kVesksPath) return "POST";
    if (path.starts_with(kVeskPathPrefix) && path.size() > kVeskPathPrefix.size()) {
        // "/v1/vesks/<id>/end" is also the card "<id>/end", which DELETE removes.
        const bool ends =
            path.ends_with(kEndPathSuffix) && path.size() > kVeskPathPrefix.size() + kEndPathSuffix.size();
        return ends ? "POST, DELETE" : "DELETE";
    }
    if (path.starts_with(kHooksPathPrefix) && path.size() > kHooksPathPrefix.size() &&
        path.find('/', kHooksPathPrefix.size()) == std::string_view::npos)
        return "POST";
    return {};
}

}  // namespace

std::optional<double> WebhookServer::readSeconds(std::string_view text) {
    // The C locale, so a decimal point means the same whatever the person's locale says.
    static const locale_t cLocale = ::newlocale(LC_ALL_MASK, "C", nullptr);
    if (text.empty() || std::isspace(static_cast<unsigned char>(text.front()))) return std::nullopt;
    std::string copy(text);
    char* end = nullptr;
    double value = ::strtod_l(copy.c_str(), &end, cLocale);
    if (end != copy.c_str() + copy.size()) return std::nullopt;
    return value;
}

bool WebhookServer::constantTimeEquals(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    unsigned char difference = 0;
    for (std::size_t i = 0; i < a.size(); ++i)
        difference |= static_cast<unsigned char>(static_cast<unsigned char>(a[i]) ^ static_cast<unsigned char>(b[i]));
    return difference == 0;
}

bool WebhookServer::authorised(const HTTPRequest& request) const {
    const std::string* authorization = request.header("authorization");
    if (!authorization || m_token.empty()) return false;
    // The scheme's name is matched without regard to case (RFC 9110 11.1), then one space.
    const std::string_view credentials = *authorization;
    return asciiEqualsIgnoringCase(credentials.substr(0, kBearer.size()), kBearer) &&
           constantTimeEquals(credentials.substr(std::min(credentials.size(), kBearer.size())), m_token);
}

void WebhookServer::handle(ConnectionId id, HTTPRequest& request) {
    if (!authorised(request)) {
        respond(id, 401, errorBody("unauthorized"));
        return;
    }
    if (auto reply = route(id, request)) respond(id, reply->status, reply->body, reply->allow);
}

std::optional<WebhookServer::Reply> WebhookServer::route(ConnectionId id, HTTPRequest& request) {
    const std::string& method = request.method;
    const std::string_view path = request.path;
    // HEAD is answered as GET; `respond` leaves the body out.
    if ((method == "GET" || method == "HEAD") && path == local_api::kHealthPath)
        return Reply{200, JSONValue::object({{"ok", true}, {"version", JSONValue(m_version)}})};
    if (method == "POST" && path == local_api::kVesksPath) {
        const std::string* from = request.queryValue("from");
        std::optional<std::string> sender = from ? senderName(*from) : std::nullopt;
        std::optional<double> holdSeconds;
        if (const std::string* awaitParam = request.queryValue("await")) {
            holdSeconds = readSeconds(*awaitParam);
            if (!holdSeconds || !std::isfinite(*holdSeconds) || *holdSeconds <= 0)
                return Reply{400, errorBody("await must be a number of seconds")};
        }
        takeIn(Intake{.connection = id,
                      .body = std::move(request.body),
                      .sender = std::move(sender),
                      .holdSeconds = holdSeconds});
        return std::nullopt;
    }
    // "/v1/vesks/end" both starts and ends with the markers, which overlap: its id is empty too.
    if (method == "POST" && path.starts_with(kVeskPathPrefix) && path.ends_with(kEndPathSuffix)) {
        if (path.size() <= kVeskPathPrefix.size() + kEndPathSuffix.size()) return Reply{404, notFound()};
        std::string_view veskID =
            path.substr(kVeskPathPrefix.size(), path.size() - kVeskPathPrefix.size() - kEndPathSuffix.size());
        return handleEndVesk(namespacedCardID(veskID), request.body);
    }
    if (method == "DELETE" && path.starts_with(kVeskPathPrefix)) {
        std::string_view veskID = path.substr(kVeskPathPrefix.size());
        if (veskID.empty()) return Reply{404, notFound()};
        return handleRemoveVesk(namespacedCardID(veskID));
    }
    if (method == "POST" && path.starts_with(kHooksPathPrefix)) {
        std::string_view extensionID = path.substr(kHooksPathPrefix.size());
        if (extensionID.empty() || extensionID.find('/') != std::string_view::npos) return Reply{404, notFound()};
        return handleHookEvent(id, std::string(extensionID), request.body, request.queryValue("await"));
    }
    return unrouted(method, path);
}

WebhookServer::Reply WebhookServer::unrouted(std::string_view method, std::string_view path) {
    if (!isServedMethod(method)) return Reply{501, errorBody("not implemented")};
    if (const std::string_view allowed = methodsAnsweredAt(path); !allowed.empty())
        return Reply{405, errorBody("method not allowed"), allowed};
    return Reply{404, notFound()};
}

WebhookServer::Reply WebhookServer::handleEndVesk(const std::string& id, std::string_view body) {
    std::optional<VeskState> state;
    std::optional<double> dismissAfter;
    if (auto parsed = body.empty() ? std::nullopt : JSONValue::parse(body)) {
        if (const JSONValue* stateText = parsed->find("state"); stateText && stateText->string())
            state = veskStateFromName(*stateText->string());
        if (const JSONValue* delay = parsed->find("dismissAfter"); delay && delay->number())
            dismissAfter = *delay->number();
    }
    releaseHolds(id);
    onEndVesk(id, state, dismissAfter);
    return Reply{200, JSONValue::object({{"ok", true}})};
}

WebhookServer::Reply WebhookServer::handleRemoveVesk(const std::string& id) {
    releaseHolds(id);
    onRemoveVesk(id);
    return Reply{200, JSONValue::object({{"ok", true}})};
}

std::optional<WebhookServer::Reply> WebhookServer::handleHookEvent(ConnectionId id, const std::string& extensionId,
                                                                   std::string_view body,
                                                                   const std::string* awaitParam) {
    JSONValue event = JSONValue::parse(body).value_or(JSONValue());
    std::optional<std::string> replyId;
    double holdSeconds = 0;
    // A NaN wait is no usable wait: treated like a missing "await".
    if (auto seconds = awaitParam ? readSeconds(*awaitParam) : std::nullopt; seconds && !std::isnan(*seconds)) {
        holdSeconds = std::clamp(*seconds, 0.0, kMaxHoldSeconds);
        replyId = makeUUID();
    }
    if (!onHookEvent) return Reply{503, errorBody("runtime unavailable")};
    if (replyId) m_dispatchingHooks.emplace(*replyId, std::nullopt);
    std::weak_ptr<WebhookServer*> self = m_self;
    onHookEvent(extensionId, std::move(event), replyId, holdSeconds,
                [self, id, replyId, holdSeconds](HookDispatch dispatch) {
                    auto server = self.lock();
                    if (server && *server) (*server)->hookDispatched(id, replyId, holdSeconds, dispatch);
                });
    return std::nullopt;
}

void WebhookServer::hookDispatched(ConnectionId id, const std::optional<std::string>& replyId, double holdSeconds,
                                   const HookDispatch& dispatch) {
    std::optional<Reply> early;
    if (replyId) {
        auto it = m_dispatchingHooks.find(*replyId);
        if (it == m_dispatchingHooks.end()) return;  // answered already, or the server stopped
        early = std::move(it->second);
        m_dispatchingHooks.erase(it);
    }
    switch (dispatch.kind) {
        case HookDispatch::Kind::Rejected:
        case HookDispatch::Kind::Immediate:
            respond(id, dispatch.status, dispatch.body);
            return;
        case HookDispatch::Kind::Held:
            if (!replyId) {
                respond(id, 500, errorBody("missing await"));
                return;
            }
            if (early) {
                respond(id, early->status, early->body);
                return;
            }
            hold(*replyId, id, holdSeconds, /*watchesHangUp=*/false);
            return;
    }
}

}  // namespace nimbril
