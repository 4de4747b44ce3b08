#include "webhook_test_support.h"

#include "app/runtime/webhook_reply.h"

namespace nimbril::testing {
namespace webhook_routes_test {

// A started server whose callbacks record what reaches the host.
class Routes : public WebhookServerFixture {
protected:
    struct Ended {
        std::string id;
        std::optional<VeskState> state;
        std::optional<double> dismissAfter;
    };
    struct HookCall {
        std::string extensionId;
        JSONValue event;
        std::optional<std::string> replyId;
        std::function<void(HookDispatch)> reply;
    };

    void SetUp() override {
        server->onIngestVesks = [this](std::vector<VeskPayload> payloads, std::optional<std::string> sender) {
            for (auto& payload : payloads) ingested.push_back(std::move(payload));
            senders.push_back(sender);
        };
        server->onEndVesk = [this](const std::string& id, std::optional<VeskState> state, std::optional<double> after) {
            ended.push_back({id, state, after});
        };
        server->onRemoveVesk = [this](const std::string& id) { removed.push_back(id); };
        startServer();
    }

    void acceptHooks(std::optional<HookDispatch> answerAtOnce) {
        server->onHookEvent = [this, answerAtOnce](const std::string& extensionId, JSONValue event,
                                                   std::optional<std::string> replyId, double,
                                                   std::function<void(HookDispatch)> reply) {
            if (answerAtOnce) reply(*answerAtOnce);
            hooks.push_back({extensionId, std::move(event), std::move(replyId), std::move(reply)});
        };
    }

    std::vector<VeskPayload> ingested;
    std::vector<std::optional<std::string>> senders;
    std::vector<Ended> ended;
    std::vector<std::string> removed;
    std::vector<HookCall> hooks;
};

TEST_F(Routes, EveryRouteNeedsTheExactBearerToken) {
    const std::string token = server->token();
    std::string wrongLast = token;
    wrongLast.back() = wrongLast.back() == '0' ? '1' : '0';
    const std::string refused[] = {"Bearer  " + token, "Bearer\t" + token,      "Bearer" + token, "Bearer " + wrongLast,
                                   "Bearer",           "Bearer " + token + "x", "Token " + token, ""};
    for (const std::string& authorization : refused) {
        Response response =
            parseResponse(sendBytes(requestBytes("GET", "/v1/health", "", authorization))->sent.value_or(""));
        EXPECT_EQ(response.status, 401) << authorization;
        EXPECT_EQ(errorOf(response), "unauthorized");
        EXPECT_EQ(response.headers["WWW-Authenticate"], "Bearer") << authorization;
    }
    // The scheme's name in any case (RFC 9110 11.1); the token itself exactly.
    for (const std::string scheme : {"bearer ", "BEARER ", "bEaReR "}) {
        const std::string authorization = scheme + token;
        EXPECT_EQ(
            parseResponse(sendBytes(requestBytes("GET", "/v1/health", "", authorization))->sent.value_or("")).status,
            200)
            << authorization;
    }
    Response missing =
        parseResponse(sendBytes("POST /v1/vesks HTTP/1.1\r\nHost: 127.0.0.1\r\n\r\n")->sent.value_or(""));
    EXPECT_EQ(missing.status, 401);
    EXPECT_TRUE(ingested.empty());

    Response health = call("GET", "/v1/health");
    EXPECT_EQ(health.status, 200);
    EXPECT_EQ(health.body, JSONValue::object({{"ok", true}, {"version", "1.2.3"}}));
    EXPECT_EQ(health.headers["Content-Type"], "application/json");
    EXPECT_EQ(health.headers["Connection"], "close");
    EXPECT_EQ(health.headers["Content-Length"], std::to_string(health.rawBody.size()));
}

TEST_F(Routes, UnknownRoutesAndEmptyIdsAre404) {
    struct Case {
        const char* method;
        const char* target;
    };
    const Case cases[] = {
        {"POST", "/v1/vesks//end"},
        {"POST", "/v1/vesks/end"},
        {"DELETE", "/v1/vesks/"},
        {"GET", "/v1/vesks/"},
        {"POST", "/v1/hooks/"},
        {"POST", "/v1/hooks/dev.nimbril.codex/x"},
        {"GET", "/v1/hooks/dev.nimbril.codex/x"},
        {"GET", "/v1/health/"},
        {"GET", "/V1/health"},
        {"POST", "/v1/vesk/end"},
        {"DELETE", "/v1/vesk"},
        {"DELETE", "/v1/health/x"},
        {"GET", "*"},
        {"GET", "/"},
    };
    for (const Case& c : cases) {
        Response response = call(c.method, c.target);
        EXPECT_EQ(response.status, 404) << c.method << " " << c.target;
        EXPECT_EQ(errorOf(response), "not found");
    }
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(removed.empty());
}

// A method some route answers, sent where the resource does not answer it, is 405 with the
// methods that resource does answer; a method no route answers is 501 wherever it is sent.
TEST_F(Routes, AMethodTheResourceDoesNotAnswerIs405AndOneNoneAnswersIs501) {
    struct Case {
        const char* method;
        const char* target;
        int status;
        const char* allow;  // the Allow field of a 405
    };
    const Case cases[] = {
        {"GET", "/v1/vesks", 405, "POST"},
        {"HEAD", "/v1/vesks", 405, "POST"},
        {"DELETE", "/v1/vesks", 405, "POST"},
        {"POST", "/v1/health", 405, "GET, HEAD"},
        {"DELETE", "/v1/health", 405, "GET, HEAD"},
        {"POST", "/v1/vesks/abc", 405, "DELETE"},
        {"GET", "/v1/vesks/abc", 405, "DELETE"},
        {"GET", "/v1/vesks/end", 405, "DELETE"},
        {"GET", "/v1/vesks//end", 405, "DELETE"},
        {"GET", "/v1/vesks/abc/end", 405, "POST, DELETE"},
        {"HEAD", "/v1/vesks/a/b/end", 405, "POST, DELETE"},
        {"GET", "/v1/hooks/dev.nimbril.codex", 405, "POST"},
        {"DELETE", "/v1/hooks/dev.nimbril.codex", 405, "POST"},
        {"OPTIONS", "*", 501, ""},
        {"OPTIONS", "/v1/health", 501, ""},
        {"CONNECT", "127.0.0.1:443", 501, ""},
        {"CONNECT", "host:443", 501, ""},
        {"PUT", "/v1/vesks", 501, ""},
        {"PATCH", "/v1/vesks/abc", 501, ""},
        {"TRACE", "/", 501, ""},
        {"get", "/v1/health", 501, ""},
        {"BREW", "/nothing", 501, ""},
    };
    for (const Case& c : cases) {
        const std::string request = std::string(c.method) + " " + c.target;
        Response response = call(c.method, c.target);
        EXPECT_EQ(response.status, c.status) << request;
        if (std::string_view(c.method) == "HEAD") {
            EXPECT_EQ(response.rawBody, "") << request;
        } else {
            EXPECT_EQ(errorOf(response), c.status == 405 ? "method not allowed" : "not implemented") << request;
        }
        EXPECT_EQ(response.statusLine,
                  c.status == 405 ? "HTTP/1.1 405 Method Not Allowed" : "HTTP/1.1 501 Not Implemented")
            << request;
        if (c.status == 405) {
            EXPECT_EQ(response.headers["Allow"], c.allow) << request;
        } else {
            EXPECT_EQ(response.headers.count("Allow"), 0u) << request;
        }
    }
    EXPECT_TRUE(ingested.empty());
    EXPECT_TRUE(ended.empty());
    EXPECT_TRUE(removed.empty());

    // Each method a 405 names is one its resource answers.
    for (const Case& c : cases) {
        std::string_view allow = c.allow;
        while (!allow.empty()) {
            const std::size_t comma = allow.find(", ");
            const std::string method(allow.substr(0, comma));
            allow = comma == std::string_view::npos ? std::string_view() : allow.substr(comma + 2);
            const int status = call(method, c.target).status;
            EXPECT_TRUE(status != 404 && status != 405 && status != 501) << method << " " << c.target << ": " << status;
        }
    }
}

// HEAD gets what GET would, the head alone: every field the same, Content-Length the body's, and
// no body. Whatever answers a HEAD request leaves the body out, and a route that is no GET's
// takes no HEAD.
TEST_F(Routes, HeadIsAnsweredAsGetWithoutTheBody) {
    const auto get = send("GET", "/v1/health");
    const auto head = send("HEAD", "/v1/health");
    ASSERT_TRUE(get->sent && head->sent);
    const Response got = parseResponse(*get->sent);
    const Response headed = parseResponse(*head->sent);
    EXPECT_EQ(got.status, 200);
    ASSERT_FALSE(got.rawBody.empty());
    EXPECT_EQ(*head->sent, get->sent->substr(0, get->sent->size() - got.rawBody.size()));
    EXPECT_EQ(headed.statusLine, "HTTP/1.1 200 OK");
    EXPECT_EQ(headed.headers, got.headers);
    EXPECT_EQ(headed.headers.at("Content-Length"), std::to_string(got.rawBody.size()));
    EXPECT_TRUE(head->closed);

    struct Case {
        std::string request;
        int status;
        std::size_t bodyLength;  // what GET's body would be
    };
    const std::size_t notFoundLength = std::string(R"({"error":"not found"})").size();
    const std::size_t notAllowedLength = std::string(R"({"error":"method not allowed"})").size();
    const Case cases[] = {
        {requestBytes("HEAD", "/v1/vesks?await=5"), 405, notAllowedLength},
        {requestBytes("HEAD", "/v1/vesks/abc"), 405, notAllowedLength},
        {requestBytes("HEAD", "/v1/nothing"), 404, notFoundLength},
        {requestBytes("HEAD", "/v1/health", "", "Bearer wrong"), 401,
         std::string(R"({"error":"unauthorized"})").size()},
        {requestBytes("HEAD", "/v1/health?from=x"), 200, got.rawBody.size()},
    };
    for (const Case& c : cases) {
        const auto connection = sendBytes(c.request);
        ASSERT_TRUE(connection->sent) << c.request;
        Response response = parseResponse(*connection->sent);
        EXPECT_EQ(response.status, c.status) << c.request;
        EXPECT_EQ(response.rawBody, "") << c.request;
        EXPECT_EQ(response.headers["Content-Length"], std::to_string(c.bodyLength)) << c.request;
    }
    EXPECT_TRUE(ingested.empty());
}

// A fragment in the target, also after a path in absolute form, is refused as the malformed
// target it is; the same target without it, or with its mark percent-encoded, is routed.
TEST_F(Routes, ATargetWithAFragmentIs400) {
    struct Case {
        const char* target;
        int status;
    };
    const Case cases[] = {
        {"/v1/health#x", 400},
        {"/v1/health#", 400},
        {"http://127.0.0.1:47811/v1/health#x", 400},
        {"http://127.0.0.1:47811#x", 400},
        {"/v1/vesks?from=ci#x", 400},
        {"/v1/health", 200},
        {"http://127.0.0.1:47811/v1/health", 200},
        {"/v1/health%23x", 404},
    };
    for (const Case& c : cases) {
        const Response response = call("GET", c.target);
        EXPECT_EQ(response.status, c.status) << c.target;
        if (c.status == 400) {
            EXPECT_EQ(errorOf(response), "malformed request: invalid request target") << c.target;
        }
    }
    EXPECT_EQ(call("POST", "/v1/vesks#x", R"({"layout":"progress","data":{},"title":"a"})").status, 400);
    EXPECT_TRUE(ingested.empty());
    EXPECT_EQ(call("POST", "/v1/vesks", R"({"layout":"progress","data":{},"title":"a"})").status, 200);
    EXPECT_EQ(ingested.size(), 1u);
}

TEST_F(Routes, PostedCardsGetIdsAndSequenceNumbers) {
    Response response = call(
        "POST", "/v1/vesks?from=%20%20Claude%20%20Code%20",
        R"([{"layout":"progress","data":{},"title":"Deploy prod"},{"layout":"progress","data":{},"id":"deploy","title":"x","seq":null},)"
        R"({"layout":"progress","data":{},"id":"webhook/deploy","title":"y","seq":7},{"layout":"progress","data":{},"id":"ci/run","title":"Build & Test!"},)"
        R"({"layout":"progress","data":{},"title":"!!!"},{"layout":"progress","data":{},"title":"Caf\u00e9 \u00dcber 42"}])");
    EXPECT_EQ(response.status, 200);
    EXPECT_EQ(response.body, JSONValue::object({{"ok", true}, {"count", 6}}));
    ASSERT_EQ(ingested.size(), 6u);
    const std::int64_t stamp = 1700000000;
    EXPECT_EQ(ingested[0].id, "webhook/deploy-prod");
    EXPECT_EQ(ingested[0].seq, stamp);
    EXPECT_EQ(ingested[1].id, "webhook/deploy");
    EXPECT_EQ(ingested[1].seq, stamp + 1);
    EXPECT_EQ(ingested[2].id, "webhook/deploy");
    EXPECT_EQ(ingested[2].seq, 7);
    EXPECT_EQ(ingested[3].id, "ci/run");
    EXPECT_EQ(ingested[4].id, "webhook/untitled");
    EXPECT_EQ(ingested[5].id,
              "webhook/caf\xc3\xa9-\xc3\xbc"
              "ber-42");
    ASSERT_EQ(senders.size(), 1u);
    EXPECT_EQ(senders[0], "Claude Code");

    // The counter runs on across requests.
    call("POST", "/v1/vesks", R"({"layout":"progress","data":{},"title":"Build & Test!"})");
    EXPECT_EQ(ingested.back().id, "webhook/build-test");
    EXPECT_EQ(ingested.back().seq, stamp + 5);
    EXPECT_EQ(senders.back(), std::nullopt);
}

TEST_F(Routes, RefusedBodiesReachNothing) {
    struct Case {
        const char* body;
        const char* error;
    };
    const Case cases[] = {
        {"", "invalid JSON body"},
        {"{", "invalid JSON body"},
        {"42", "expected an object or an array of payloads"},
        {"\"x\"", "expected an object or an array of payloads"},
        {"[]", "empty payload array"},
        {"[{}, 3]", "each payload must be an object"},
        {R"({"layout":"progress","data":{},"title":"   "})", "invalid payload: title must not be empty"},
        {R"([{"layout":"progress","data":{},"title":"a"},{"layout":"progress","data":{},"title":" \n\t"}])",
         "invalid payload at [1]: title must not be empty"},
    };
    for (const Case& c : cases) {
        Response response = call("POST", "/v1/vesks", c.body);
        EXPECT_EQ(response.status, 400) << c.body;
        EXPECT_EQ(errorOf(response), c.error) << c.body;
    }
    // The limit applies to the card as the model writes it.
    Response tooLong =
        call("POST", "/v1/vesks", R"({"layout":"progress","data":{},"title":")" + std::string(5000, 'x') + "\"}");
    EXPECT_EQ(tooLong.status, 400);
    EXPECT_EQ(errorOf(tooLong), "payload is over the 4096B limit even after truncation");
    EXPECT_TRUE(ingested.empty());
}

TEST_F(Routes, ADecodingErrorNamesThePayloadWhenThereAreSeveral) {
    Response alone = call("POST", "/v1/vesks", R"({"layout":"progress","data":{},"id":"a","title":5})");
    Response second =
        call("POST", "/v1/vesks",
             R"([{"layout":"progress","data":{},"title":"ok"},{"layout":"progress","data":{},"id":"a","title":5}])");
    EXPECT_EQ(alone.status, 400);
    const std::string readable = errorOf(alone).substr(std::string("invalid payload: ").size());
    EXPECT_EQ(errorOf(alone), "invalid payload: " + readable);
    EXPECT_FALSE(readable.empty());
    EXPECT_EQ(errorOf(second), "invalid payload at [1]: " + readable);
    EXPECT_TRUE(ingested.empty());
}

TEST_F(Routes, SequenceNumbersHandedOutStayHandedOut) {
    call("POST", "/v1/vesks",
         R"([{"layout":"progress","data":{},"title":"a"},{"layout":"progress","data":{},"title":"  "}])");
    call("POST", "/v1/vesks", R"({"layout":"progress","data":{},"title":"b"})");
    ASSERT_EQ(ingested.size(), 1u);
    EXPECT_EQ(ingested[0].seq, 1700000002);
}

TEST_F(Routes, EndAndRemoveAlwaysAnswerOk) {
    struct Case {
        const char* target;
        const char* body;
        const char* id;
        std::optional<VeskState> state;
        std::optional<double> dismissAfter;
    };
    const Case cases[] = {
        {"/v1/vesks/abc/end", R"({"state":"success","dismissAfter":5})", "webhook/abc", VeskState::Success, 5.0},
        {"/v1/vesks/abc/end", "not json", "webhook/abc", std::nullopt, std::nullopt},
        {"/v1/vesks/abc/end", R"({"state":"Success","dismissAfter":"5"})", "webhook/abc", std::nullopt, std::nullopt},
        {"/v1/vesks/abc/end", "[1]", "webhook/abc", std::nullopt, std::nullopt},
        {"/v1/vesks/abc/end", R"({"dismissAfter":1e300})", "webhook/abc", std::nullopt, 1e300},
        {"/v1/vesks/ci%2Frun/end", "", "ci/run", std::nullopt, std::nullopt},
        {"/v1/vesks/a/b/end", "", "a/b", std::nullopt, std::nullopt},
    };
    for (const Case& c : cases) {
        ended.clear();
        Response response = call("POST", c.target, c.body);
        EXPECT_EQ(response.status, 200) << c.target << " " << c.body;
        EXPECT_EQ(response.body, JSONValue::object({{"ok", true}}));
        ASSERT_EQ(ended.size(), 1u);
        EXPECT_EQ(ended[0].id, c.id);
        EXPECT_EQ(ended[0].state, c.state) << c.body;
        EXPECT_EQ(ended[0].dismissAfter, c.dismissAfter) << c.body;
    }
    EXPECT_EQ(call("DELETE", "/v1/vesks/gone").body, JSONValue::object({{"ok", true}}));
    EXPECT_EQ(call("DELETE", "/v1/vesks/x/y").status, 200);
    EXPECT_EQ(removed, (std::vector<std::string>{"webhook/gone", "x/y"}));
}

TEST_F(Routes, SenderNames) {
    struct Case {
        std::string from;
        std::optional<std::string> sender;
    };
    const Case cases[] = {
        {"  Claude  Code ", "Claude Code"},
        {"", std::nullopt},
        {" \t\n ", std::nullopt},
        {"a\xe2\x80\x83"
         "b",
         "a b"},  // an em space is white space too
        {std::string(60, 'x'), std::string(40, 'x')},
        {std::string(39, 'x') + "e\xcc\x81" + "zz", std::string(39, 'x') + "e\xcc\x81"},  // cut between characters
    };
    for (const Case& c : cases) EXPECT_EQ(WebhookServer::senderName(c.from), c.sender) << c.from;
}

TEST_F(Routes, ConstantTimeComparison) {
    EXPECT_TRUE(WebhookServer::constantTimeEquals("abc", "abc"));
    EXPECT_FALSE(WebhookServer::constantTimeEquals("abc", "abd"));
    EXPECT_FALSE(WebhookServer::constantTimeEquals("abc", "abcd"));
    EXPECT_TRUE(WebhookServer::constantTimeEquals("", ""));
}

TEST_F(Routes, HookEventsWithoutAHostAre503) {
    Response response = call("POST", "/v1/hooks/dev.nimbril.codex", R"({"a":1})");
    EXPECT_EQ(response.status, 503);
    EXPECT_EQ(errorOf(response), "runtime unavailable");
}

TEST_F(Routes, HookEventsReachTheHostAndItsAnswerIsSent) {
    acceptHooks(HookDispatch::immediate(202, JSONValue::Object{}));
    Response accepted = call("POST", "/v1/hooks/dev.nimbril.codex", R"({"a":[1,true]})");
    EXPECT_EQ(accepted.status, 202);
    EXPECT_EQ(accepted.rawBody, "{}");
    ASSERT_EQ(hooks.size(), 1u);
    EXPECT_EQ(hooks[0].extensionId, "dev.nimbril.codex");
    EXPECT_EQ(hooks[0].event, JSONValue::parse(R"({"a":[1,true]})"));
    EXPECT_EQ(hooks[0].replyId, std::nullopt);

    acceptHooks(HookDispatch::rejected(403, errorBody("extension does not accept webhooks")));
    Response refused = call("POST", "/v1/hooks/x?await=5", "not json");
    EXPECT_EQ(refused.statusLine, "HTTP/1.1 403 OK");
    EXPECT_EQ(errorOf(refused), "extension does not accept webhooks");
    EXPECT_EQ(hooks[1].event, JSONValue());
    ASSERT_TRUE(hooks[1].replyId.has_value());
    EXPECT_EQ(hooks[1].replyId->size(), 36u);
    EXPECT_EQ(hooks[1].replyId->find_first_not_of("0123456789ABCDEF-"), std::string::npos);
}

TEST_F(Routes, AHeldHookNeedsAUsableAwait) {
    acceptHooks(HookDispatch::held());
    for (const char* target : {"/v1/hooks/x", "/v1/hooks/x?await=nan", "/v1/hooks/x?await=soon"}) {
        Response response = call("POST", target);
        EXPECT_EQ(response.status, 500) << target;
        EXPECT_EQ(errorOf(response), "missing await");
    }
    EXPECT_EQ(server->heldCount(), 0u);
}

TEST_F(Routes, AHostThatAnswersLaterStillAnswersOnce) {
    acceptHooks(std::nullopt);
    auto connection = send("POST", "/v1/hooks/x");
    EXPECT_FALSE(connection->sent.has_value());
    // Bytes after the request are ignored while the host decides.
    server->received(idOf(connection), "junk");
    hooks[0].reply(HookDispatch::immediate(200, JSONValue::object({{"done", true}})));
    EXPECT_EQ(parseResponse(connection->sent.value_or("")).body, JSONValue::object({{"done", true}}));
    hooks[0].reply(HookDispatch::immediate(500, JSONValue()));
    EXPECT_EQ(connection->closeCalls, 1);
    // A host answering after the server is gone does nothing.
    auto late = send("POST", "/v1/hooks/x");
    server.reset();
    hooks[1].reply(HookDispatch::immediate(200, JSONValue()));
    EXPECT_FALSE(late->sent.has_value());
    EXPECT_TRUE(late->closed);
}

}  // namespace webhook_routes_test
}  // namespace nimbril::testing
