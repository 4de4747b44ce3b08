#include "tests/runtime/host_test_support.h"
#include "tests/runtime/recording_oauth_broker.h"

namespace nimbril::testing {
namespace host_sign_ins_test {

nlohmann::json provider(const std::string& host, nlohmann::json extra = nlohmann::json::object()) {
    nlohmann::json record{{"authorizeUrl", "https://" + host + "/authorize"},
                          {"tokenUrl", "https://" + host + "/token"},
                          {"clientId", "public-client"}};
    record.update(extra);
    return record;
}

// Sign-in requests of the runtime and the settings' sign-in rows, over a recording broker.
class HostSignIns : public HostTest {
protected:
    FakeRuntime& ready() {
        writeUser("dev.example.mail", "Mail",
                  {{"permissions", {{"network", {"auth.example.com"}}}},
                   {"oauth", {{"github", provider("auth.example.com")}}}});
        writeUser("dev.example.two", "Two",
                  {{"permissions", {{"network", {"auth.example.com"}}}},
                   {"oauth",
                    {{"github", provider("auth.example.com")},
                     {"Zoom", provider("auth.example.com", {{"title", "Zoom Meetings"}})}}}});
        writeUser("dev.example.bad", "Bad", {{"oauth", {{"github", provider("elsewhere.example.net")}}}});
        writeUser("dev.example.plain", "Plain");
        broker->stored[{"dev.example.mail", "github"}] = {
            {"c1", std::nullopt, std::nullopt, kStart, std::vector<std::string>{"repo"}, false},
            {"c2", "ann", std::nullopt, kStart + 60, std::nullopt, false}};
        auto made = services();
        made.oauth = broker;
        host = makeWiredHost(made);
        host->onNotify = [this](const std::string& title, const std::optional<std::string>& detail) {
            notices.emplace_back(title, detail);
        };
        FakeRuntime& runtime = startReady();
        settle(runtime);
        return runtime;
    }

    std::string ask(FakeRuntime& runtime, const std::string& method, const JSONValue& params) {
        const std::int64_t id = ++m_nextID;
        runtime.send(RuntimeIncomingRequest{JSONRPCID::number(id), method, params});
        for (const auto& answer : runtime.results)
            if (answer.id == JSONRPCID::number(id)) return answer.result.serialized().value_or("?");
        for (const auto& answer : runtime.errors)
            if (answer.id == JSONRPCID::number(id)) return std::to_string(answer.code) + " " + answer.message;
        return "<none>";
    }

    std::shared_ptr<RecordingOAuthBroker> broker = std::make_shared<RecordingOAuthBroker>();
    std::vector<std::pair<std::string, std::optional<std::string>>> notices;
    std::int64_t m_nextID = 0;
};

TEST_F(HostSignIns, EachRequestIsAnsweredOnce) {
    struct Case {
        std::string method;
        std::string params;
        std::string answer;
    };
    const std::string c1 =
        R"({"connectedAt":"2023-11-14T22:13:20Z","id":"c1","needsReconnect":false,"scopes":["repo"]})";
    const std::string c2 = R"({"account":"ann","connectedAt":"2023-11-14T22:14:20Z","id":"c2","needsReconnect":false})";
    const std::string c2Labelled =
        R"({"account":"ann","connectedAt":"2023-11-14T22:14:20Z","id":"c2","label":"Work","needsReconnect":false})";
    const Case cases[] = {
        {"host.oauth.unheard", "null", "-32602 unknown extension"},
        {"host.oauth.connect", "{}", "-32602 unknown extension"},
        {"host.oauth.connect", R"({"extensionId":""})", "-32602 unknown extension"},
        {"host.oauth.connect", R"({"extensionId":"dev.example.nobody"})", "-32602 unknown extension"},
        {"host.oauth.unheard", R"({"extensionId":"dev.example.mail"})", "-32601 unknown method host.oauth.unheard"},
        {"host.oauth.connect", R"({"extensionId":"dev.example.plain"})",
         "-32602 the manifest declares no oauth sign-in"},
        {"host.oauth.connect", R"({"extensionId":"dev.example.two"})",
         "-32602 the manifest declares several oauth sign-ins: name one"},
        {"host.oauth.connect", R"({"extensionId":"dev.example.two","provider":"gitlab"})",
         "-32602 the manifest has no oauth sign-in called gitlab"},
        {"host.oauth.connect", R"({"extensionId":"dev.example.bad"})",
         "-32602 oauth.github tokenUrl's host must be in permissions.network"},
        {"host.oauth.connect", R"({"extensionId":"dev.example.mail","provider":""})", "{}"},
        {"host.oauth.connect", R"({"extensionId":"dev.example.two","provider":"Zoom"})", "{}"},
        {"host.oauth.connections", R"({"extensionId":"dev.example.mail","provider":7})",
         R"({"connections":[)" + c1 + "," + c2 + "]}"},
        {"host.oauth.connections", R"({"extensionId":"dev.example.two","provider":"github"})", R"({"connections":[]})"},
        {"host.oauth.token", R"({"extensionId":"dev.example.mail","connection":""})",
         R"({"connection":)" + c1 + R"(,"token":"token-of-c1"})"},
        {"host.oauth.token", R"({"extensionId":"dev.example.mail","connection":"c9"})", R"({"token":null})"},
        {"host.oauth.describe", R"({"extensionId":"dev.example.mail","connection":"c1","account":"ann"})",
         "-32602 describe needs a connection, an account and a label"},
        {"host.oauth.describe", R"({"extensionId":"dev.example.mail","connection":"c9","account":"a","label":"b"})",
         "-32602 no such connection"},
        {"host.oauth.describe",
         R"({"extensionId":"dev.example.mail","connection":"c2","account":"ann","label":"Work"})",
         R"({"connection":)" + c2Labelled + "}"},
        {"host.oauth.invalidate", R"({"extensionId":"dev.example.mail","connection":""})",
         "-32602 invalidate needs a connection"},
        {"host.oauth.invalidate", R"({"extensionId":"dev.example.mail","connection":"c1"})", "{}"},
        {"host.oauth.token", R"({"extensionId":"dev.example.mail"})",
         R"({"connection":)" + c2Labelled + R"(,"token":"token-of-c2"})"},
        {"host.oauth.disconnect", R"({"extensionId":"dev.example.mail"})", "{}"},
        {"host.oauth.connections", R"({"extensionId":"dev.example.mail"})", R"({"connections":[]})"},
    };
    FakeRuntime& runtime = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.method + " " + c.params);
        EXPECT_EQ(ask(runtime, c.method, json(c.params)), c.answer);
    }
    EXPECT_EQ(broker->calls, (std::vector<std::string>{
                                 "connect dev.example.mail github Mail", "connect dev.example.two Zoom Zoom Meetings",
                                 "token dev.example.mail github -", "token dev.example.mail github c9",
                                 "token dev.example.mail github -", "disconnect dev.example.mail github -"}));
}

TEST_F(HostSignIns, BrokerFailuresBecomeTheirCodes) {
    struct Case {
        OAuthFailure failure;
        std::string connect;
        std::string token;
    };
    const Case cases[] = {
        {OAuthFailure{}, "-32000 couldn’t start signing in", "-32001 couldn’t renew the sign-in"},
        {OAuthFailure::portInUse(47812),
         "-32000 Another app is using Nimbril’s sign-in port (47812). Quit it and try again.",
         "-32001 Another app is using Nimbril’s sign-in port (47812). Quit it and try again."},
        {OAuthFailure::unavailableBecause("the token address refused"), "-32000 the token address refused",
         "-32001 the token address refused"},
    };
    FakeRuntime& runtime = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.connect);
        broker->connectFailure = c.failure;
        broker->tokenFailure = c.failure;
        EXPECT_EQ(ask(runtime, "host.oauth.connect", json(R"({"extensionId":"dev.example.mail"})")), c.connect);
        EXPECT_EQ(ask(runtime, "host.oauth.token", json(R"({"extensionId":"dev.example.mail"})")), c.token);
    }
}

// The extension hears why; the system log hears only who was refused, never the name it asked for.
TEST_F(HostSignIns, AnUnusableSignInIsLoggedWithoutTheExtensionsWords) {
    FakeRuntime& runtime = ready();
    LogCapture logs;
    ask(runtime, "host.oauth.token", json(R"({"extensionId":"dev.example.bad"})"));
    EXPECT_EQ(ask(runtime, "host.oauth.token", json(R"({"extensionId":"dev.example.two","provider":"pw-hunter2"})")),
              "-32602 the manifest has no oauth sign-in called pw-hunter2");
    ask(runtime, "host.oauth.token", json(R"({"extensionId":"dev.example.nobody"})"));
    EXPECT_EQ(logs.messages(LogLevel::Error),
              (std::vector<std::string>{"dev.example.bad: a sign-in was refused (its reason kept private)",
                                        "dev.example.two: a sign-in was refused (its reason kept private)"}));
    for (const LogRecord& record : logs.records)
        EXPECT_EQ(record.message.find("hunter2"), std::string::npos) << record.message;
}

TEST_F(HostSignIns, DescribeKeepsTheFirstCharactersOfAccountAndLabel) {
    FakeRuntime& runtime = ready();
    const std::string account = std::string(249, 'a') + "é";
    const std::string label = std::string(79, 'l') + "e\u0301x";
    auto params = JSONValue::object(
        {{"extensionId", "dev.example.mail"}, {"connection", "c1"}, {"account", account}, {"label", label}});
    ask(runtime, "host.oauth.describe", params);
    const auto stored = broker->connections("dev.example.mail", "github").front();
    EXPECT_EQ(stored.account, std::string(200, 'a'));
    // The accent belongs to the eightieth character.
    EXPECT_EQ(stored.label, std::string(79, 'l') + "e\u0301");
}

TEST_F(HostSignIns, SettingsListSignInsByCodePoint) {
    ready();
    const auto two = host->signIns("dev.example.two");
    ASSERT_EQ(two.size(), 2u);
    EXPECT_EQ(two[0].provider, "Zoom");
    EXPECT_EQ(two[0].title, "Zoom Meetings");
    EXPECT_EQ(two[1].provider, "github");
    EXPECT_EQ(two[1].title, "Two");
    EXPECT_EQ(two[1].problem, std::nullopt);

    const auto mail = host->signIns("dev.example.mail");
    ASSERT_EQ(mail.size(), 1u);
    EXPECT_EQ(mail[0].connections.size(), 2u);

    const auto bad = host->signIns("dev.example.bad");
    ASSERT_EQ(bad.size(), 1u);
    EXPECT_EQ(bad[0].problem, "tokenUrl's host must be in permissions.network");

    EXPECT_TRUE(host->signIns("dev.example.plain").empty());
    EXPECT_TRUE(host->signIns("dev.example.nobody").empty());
}

TEST_F(HostSignIns, SettingsConnectAndDisconnect) {
    ready();
    host->connect("dev.example.bad", "github");
    host->connect("dev.example.nobody", "github");
    host->disconnect("dev.example.mail", "gitlab", "c1");
    EXPECT_TRUE(broker->calls.empty());

    host->connect("dev.example.mail", "github");
    EXPECT_TRUE(notices.empty());
    broker->connectFailure = OAuthFailure{OAuthFailure::Kind::browser};
    host->connect("dev.example.two", "Zoom");
    broker->connectFailure = OAuthFailure{};
    host->connect("dev.example.two", "github");
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, std::optional<std::string>>>{
                           {"Couldn’t connect Zoom Meetings", "Nimbril couldn’t open your browser to sign in."},
                           {"Couldn’t connect Two", std::nullopt}}));

    host->disconnect("dev.example.mail", "github", "c1");
    EXPECT_EQ(broker->calls.back(), "disconnect dev.example.mail github c1");
    EXPECT_EQ(broker->connections("dev.example.mail", "github").size(), 1u);
}

TEST_F(HostSignIns, BrokerOutcomesAreToldAndRunTheExtension) {
    FakeRuntime& runtime = ready();
    const auto runsBefore = runtime.methods("dev.example.mail").size();
    broker->onConnect("dev.example.mail", "Mail");
    broker->onFail("dev.example.mail", "Mail", "The page was closed.");
    scheduler.runDue();
    EXPECT_EQ(notices, (std::vector<std::pair<std::string, std::optional<std::string>>>{
                           {"Mail is connected", std::nullopt}, {"Mail didn’t connect", "The page was closed."}}));
    ASSERT_EQ(runtime.methods("dev.example.mail").size(), runsBefore + 1);
    EXPECT_EQ(runtime.requests.back().method, "extension.run");
    EXPECT_EQ(*runtime.requests.back().params.find("trigger")->find("type")->string(), "manual");

    runtime.answerAll("extension.run", ok());
    broker->onChange("dev.example.mail");
    scheduler.runDue();
    EXPECT_EQ(runtime.methods("dev.example.mail").size(), runsBefore + 2);
}

TEST_F(HostSignIns, WithoutABrokerNothingConnects) {
    writeUser(
        "dev.example.mail", "Mail",
        {{"permissions", {{"network", {"auth.example.com"}}}}, {"oauth", {{"github", provider("auth.example.com")}}}});
    FakeRuntime& runtime = startReady();
    settle(runtime);
    EXPECT_EQ(ask(runtime, "host.oauth.connect", json(R"({"extensionId":"dev.example.mail"})")),
              "-32000 couldn’t start signing in");
    EXPECT_EQ(ask(runtime, "host.oauth.token", json(R"({"extensionId":"dev.example.mail"})")), R"({"token":null})");
    EXPECT_EQ(ask(runtime, "host.oauth.connections", json(R"({"extensionId":"dev.example.mail"})")),
              R"({"connections":[]})");
    EXPECT_EQ(ask(runtime, "host.oauth.describe",
                  json(R"({"extensionId":"dev.example.mail","connection":"c","account":"a","label":"l"})")),
              "-32602 no such connection");
}

// Uninstalling signs the extension out of every sign-in its manifest declares, one after the
// other, and of nothing else.
TEST_F(HostSignIns, UninstallingSignsOutOfEachDeclaredSignIn) {
    struct Case {
        std::string id;
        std::vector<std::string> calls;
    };
    const Case cases[] = {
        {"dev.example.two", {"disconnect dev.example.two Zoom -", "disconnect dev.example.two github -"}},
        {"dev.example.mail", {"disconnect dev.example.mail github -"}},
        {"dev.example.plain", {}},
        {"dev.example.nobody", {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.id);
        runtimes.clear();
        host.reset();
        broker = std::make_shared<RecordingOAuthBroker>();
        ready();
        broker->calls.clear();
        ASSERT_TRUE(host->uninstall(c.id).ok());
        EXPECT_EQ(broker->calls, c.calls);
        // Only the uninstalled extension's connections go.
        EXPECT_EQ(broker->connections("dev.example.mail", "github").size(), c.id == "dev.example.mail" ? 0u : 2u);
    }
}

}  // namespace host_sign_ins_test
}  // namespace nimbril::testing
