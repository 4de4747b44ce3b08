#include "cli/client.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <nimbril/version.h>

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <future>
#include <thread>

#include "tests/support/result_assertions.h"
#include "tests/support/temp_folder.h"

namespace nimbril::vesk {
namespace client_test {

using namespace std::chrono_literals;

// One-connection HTTP server on the loopback address: records the request and sends a canned
// reply; with an empty reply it holds the connection until the client hangs up.
class OneShotServer {
public:
    explicit OneShotServer(std::string reply) : m_reply(std::move(reply)) {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        ::bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address);
        ::listen(m_fd, 1);
        socklen_t length = sizeof address;
        ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
        m_port = ntohs(address.sin_port);
        m_request = std::async(std::launch::async, [this] { return serve(); });
    }
    ~OneShotServer() {
        ::shutdown(m_fd, SHUT_RDWR);  // wakes a pending accept
        if (m_request.valid()) m_request.wait();
        ::close(m_fd);
    }

    int port() const { return m_port; }
    std::string request() { return m_request.get(); }

private:
    std::string serve() {
        const int connection = ::accept(m_fd, nullptr, nullptr);
        if (connection < 0) return {};
        std::string received;
        char buffer[4096];
        while (true) {
            const auto headerEnd = received.find("\r\n\r\n");
            if (headerEnd != std::string::npos) {
                std::size_t length = 0;
                if (auto at = received.find("Content-Length: "); at != std::string::npos && at < headerEnd)
                    length = std::stoul(received.substr(at + 16));
                if (received.size() >= headerEnd + 4 + length) break;
            }
            const ssize_t n = ::read(connection, buffer, sizeof buffer);
            if (n <= 0) break;
            received.append(buffer, static_cast<std::size_t>(n));
        }
        if (m_reply.empty())
            while (::read(connection, buffer, sizeof buffer) > 0) {
            }
        std::size_t sent = 0;
        while (sent < m_reply.size()) {
            const ssize_t n = ::send(connection, m_reply.data() + sent, m_reply.size() - sent, MSG_NOSIGNAL);
            if (n <= 0) break;
            sent += static_cast<std::size_t>(n);
        }
        ::close(connection);
        return received;
    }

    int m_fd = -1;
    int m_port = 0;
    std::string m_reply;
    std::future<std::string> m_request;
};

std::string reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Length: " + std::to_string(body.size()) +
           "\r\nConnection: close\r\n\r\n" + body;
}

Payload card() {
    Payload p;
    p.id = "run-1";
    p.title = "make";
    p.layout = "session";
    p.data = SessionData{};
    return p;
}

TEST(Client, PostSendsTheCardWithHeaders) {
    OneShotServer server(reply(200, "{}"));
    Client client(server.port(), "s3cret");
    EXPECT_TRUE(succeeded(client.post(Context().withTimeout(5s), "Claude Code", card())));
    const std::string request = server.request();
    EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /v1/vesks?from=Claude+Code HTTP/1.1");
    EXPECT_NE(request.find("Authorization: Bearer s3cret\r\n"), std::string::npos);
    EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
    EXPECT_NE(request.find("User-Agent: vesk/" NIMBRIL_VERSION "\r\n"), std::string::npos);
    EXPECT_NE(request.find("\r\n\r\n" + *encode(card())), std::string::npos);
}

TEST(Client, RepliesOutsideTheAcceptedStatusesAreApiErrors) {
    struct Case {
        std::string reply;
        std::string error;
    } cases[] = {
        {reply(201, "{}"), "Nimbril answered 201"},
        {reply(500, R"({"error":"too large"})"), "Nimbril answered 500: too large"},
        {reply(500, "<html>"), "Nimbril answered 500"},
    };
    for (const auto& c : cases) {
        OneShotServer server(c.reply);
        auto error = Client(server.port(), "t").post(Context().withTimeout(5s), "Terminal", card());
        ASSERT_TRUE(!error.ok());
        EXPECT_EQ(error.error().message, c.error);
        EXPECT_TRUE(error.error().is(ErrorKind::api));
    }
}

// Nimbril labels every reply as JSON: a page of another kind, or no HTTP at all, comes from another
// program that holds the port now.
TEST(Client, AnswersOfAnotherProgramMeanNimbrilIsNotRunning) {
    const std::string html = "<html><body>Unsupported method ('POST')</body></html>";
    const std::string page =
        "HTTP/1.1 501 Unsupported method\r\nContent-Type: text/html;charset=utf-8\r\n"
        "Content-Length: " +
        std::to_string(html.size()) + "\r\nConnection: close\r\n\r\n" + html;
    const std::string ok = "HTTP/1.1 200 OK\r\nContent-Type: text/plain\r\nContent-Length: 2\r\n\r\nok";
    const std::string labelled =
        "HTTP/1.1 200 OK\r\nContent-Type: Application/JSON; charset=utf-8\r\n"
        "Content-Length: 2\r\nConnection: close\r\n\r\n{}";
    struct Case {
        std::string reply;
        bool nimbril;
    } cases[] = {
        {page, false},
        {ok, false},
        {"SSH-2.0-OpenSSH_9.2\r\n", false},
        {labelled, true},
    };
    for (const auto& c : cases) {
        OneShotServer server(c.reply);
        auto sent = Client(server.port(), "t").post(Context().withTimeout(5s), "Terminal", card());
        EXPECT_EQ(sent.ok(), c.nimbril) << c.reply;
        if (!c.nimbril) {
            EXPECT_TRUE(sent.error().is(ErrorKind::notRunning)) << sent.error().message;
        }
    }
}

TEST(Client, AwaitReadsTheAnswerOrItsAbsence) {
    struct Case {
        std::string reply;
        ErrorKind kind;
        std::string messageStart;
    } cases[] = {
        {reply(200, R"({"id":"ask-1","action":"choice-2","label":"No"})"), ErrorKind::other, ""},
        {reply(204, ""), ErrorKind::noAnswer, "no answer in time"},
        {reply(410, R"({"error":"gone"})"), ErrorKind::dismissed, "the question was dismissed"},
        {reply(200, "not json"), ErrorKind::other, "Nimbril's answer wasn't readable: "},
    };
    for (const auto& c : cases) {
        OneShotServer server(c.reply);
        auto answer = Client(server.port(), "t").await(Context(), "Terminal", 300, card());
        EXPECT_NE(server.request().find("POST /v1/vesks?await=300&from=Terminal "), std::string::npos);
        if (c.messageStart.empty()) {
            ASSERT_TRUE(answer.ok()) << answer.error().message;
            EXPECT_EQ(answer->action, "choice-2");
            EXPECT_EQ(answer->label, "No");
            EXPECT_EQ(answer->input, "");
        } else {
            ASSERT_FALSE(answer.ok());
            EXPECT_EQ(answer.error().kind, c.kind);
            EXPECT_EQ(answer.error().message.substr(0, c.messageStart.size()), c.messageStart);
        }
    }
}

TEST(Client, EndAndRemoveAddressTheCardAsOneSegment) {
    {
        OneShotServer server(reply(200, "{}"));
        EXPECT_TRUE(succeeded(Client(server.port(), "t").end(Context(), "webhook/a b", "", 900)));
        const std::string request = server.request();
        EXPECT_EQ(request.substr(0, request.find("\r\n")), "POST /v1/vesks/webhook%2Fa%20b/end HTTP/1.1");
        EXPECT_NE(request.find("\r\n\r\n{\"dismissAfter\":900}"), std::string::npos);
    }
    {
        OneShotServer server(reply(200, "{}"));
        EXPECT_TRUE(succeeded(Client(server.port(), "t").end(Context(), "run-1", "failure", 3600)));
        EXPECT_NE(server.request().find("\r\n\r\n{\"dismissAfter\":3600,\"state\":\"failure\"}"), std::string::npos);
    }
    {
        OneShotServer server(reply(200, "{}"));
        EXPECT_TRUE(succeeded(Client(server.port(), "t").remove(Context(), "run-1")));
        const std::string request = server.request();
        EXPECT_EQ(request.substr(0, request.find("\r\n")), "DELETE /v1/vesks/run-1 HTTP/1.1");
        EXPECT_NE(request.find("Content-Type: application/json\r\n"), std::string::npos);
    }
}

TEST(Client, ReplyBodyIsCutAtOneMebibyte) {
    const std::string big = R"({"id":"x","action":"reply","input":")" + std::string(2 * kMaxReplyBytes, 'a') + "\"}";
    OneShotServer server(reply(200, big));
    auto result = Client(server.port(), "t").request(Context(), "POST", "/v1/vesks?from=x", nullptr, {200});
    ASSERT_TRUE(result.ok()) << result.error().message;
    EXPECT_EQ(result->body.size(), kMaxReplyBytes);
}

TEST(Client, NothingListeningIsNotRunning) {
    // A port that was bound and released: nothing listens there.
    const int probe = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(probe, reinterpret_cast<sockaddr*>(&address), sizeof address);
    socklen_t length = sizeof address;
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&address), &length);
    const int port = ntohs(address.sin_port);
    ::close(probe);
    const auto started = std::chrono::steady_clock::now();
    auto error = Client(port, "t").post(Context(), "Terminal", card());
    ASSERT_TRUE(!error.ok());
    EXPECT_TRUE(error.error().is(ErrorKind::notRunning)) << error.error().message;
    EXPECT_EQ(error.error().message.rfind("Nimbril isn't running: ", 0), 0u);
    EXPECT_EQ(error.error().message.find("Bearer"), std::string::npos);
    EXPECT_LT(std::chrono::steady_clock::now() - started, 2s);
}

TEST(Client, ConnectReadsTheEndpointAndWrapsFailures) {
    testing::TempFolder temp;
    Environment env{
        [&](const std::string& name) { return name == "NIMBRIL_SUPPORT_DIR" ? temp.path().string() : std::string(); },
        [] { return Result<std::string>(makeError("none")); },
        [] { return Result<std::string>(makeError("no home")); }};
    auto missing = Client::connect(env);
    ASSERT_FALSE(missing.ok());
    EXPECT_TRUE(missing.error().is(ErrorKind::notRunning));

    temp.write("webhook.json", R"({"port":4321,"token":"tok"})");
    auto client = Client::connect(env);
    ASSERT_TRUE(client.ok());
    EXPECT_EQ(client->base(), "http://127.0.0.1:4321");

    Environment noHome{[](const std::string&) { return std::string(); }, env.executable, env.home};
    auto homeless = Client::connect(noHome);
    ASSERT_FALSE(homeless.ok());
    EXPECT_EQ(homeless.error().message, "Nimbril isn't running: no home");
}

TEST(Client, CancelledContextEndsTheWait) {
    OneShotServer server("");  // accepts but never answers until the client gives up
    auto flag = std::make_shared<std::atomic<bool>>(false);
    std::thread canceller([flag] {
        std::this_thread::sleep_for(200ms);
        flag->store(true);
    });
    auto answer = Client(server.port(), "t").await(Context().withCancel(flag), "Terminal", 300, card());
    canceller.join();
    ASSERT_FALSE(answer.ok());
    EXPECT_TRUE(answer.error().is(ErrorKind::cancelled)) << answer.error().message;
}

}  // namespace client_test
}  // namespace nimbril::vesk
