#include "tests/runtime/host_test_support.h"
#include "app/platform/background_work.h"
#include "app/platform/secrets/background_secrets_store.h"

namespace nimbril::testing {
namespace host_requests_test {

// Requests the runtime makes of the application, answered by the host.
class HostRequests : public HostTest {
protected:
    FakeRuntime& ready() {
        writeUser("dev.example.a", "Reader", {{"permissions", {{"files", {"~/Notes", "/srv/shared/"}}}}});
        writeUser("dev.example.off", "Off");
        enabledFlags->set("dev.example.off", false);
        makeHost();
        host->onNotify = [this](const std::string& title, const std::optional<std::string>& detail) {
            notices.emplace_back(title, detail);
        };
        FakeRuntime& runtime = startReady();
        settle(runtime);
        return runtime;
    }

    // What the runtime was answered for request `id`: the result, or "code message".
    std::string answerTo(FakeRuntime& runtime, std::int64_t id) const {
        for (const auto& answer : runtime.results)
            if (answer.id == JSONRPCID::number(id)) return answer.result.serialized().value_or("?");
        for (const auto& answer : runtime.errors)
            if (answer.id == JSONRPCID::number(id)) return std::to_string(answer.code) + " " + answer.message;
        return "<none>";
    }
    std::string ask(FakeRuntime& runtime, const std::string& method, const JSONValue& params) {
        const std::int64_t id = ++m_nextID;
        runtime.send(RuntimeIncomingRequest{JSONRPCID::number(id), method, params});
        return answerTo(runtime, id);
    }

    std::vector<std::pair<std::string, std::optional<std::string>>> notices;
    std::int64_t m_nextID = 0;
};

TEST_F(HostRequests, EachRequestGetsItsAnswer) {
    struct Case {
        const char* method;
        const char* params;
        const char* answer;
    };
    const Case cases[] = {
        {"host.openURL", R"({"url":"https://example.org/a?b=c"})", "{}"},
        {"host.openURL", R"({"url":"HTTPS://EXAMPLE.ORG"})", "{}"},
        {"host.openURL", R"({"url":"mailto:someone@example.org"})", "-32602 only http(s) URLs may be opened"},
        {"host.openURL", R"({"url":"https://exa mple.org"})", "-32602 invalid url"},
        {"host.openURL", R"({"url":"https://example.org/%zz"})", "-32602 invalid url"},
        {"host.openURL", R"({"url":""})", "-32602 invalid url"},
        {"host.openURL", R"({})", "-32602 invalid url"},
        {"host.notify", R"({"title":"Done"})", "{}"},
        {"host.notify", R"({"title":"Done","body":"All of it"})", "{}"},
        {"host.notify", R"({"body":"no title"})", "-32602 invalid params"},
        {"host.workingHours", "null", "null"},
        {"host.secrets.set", R"({"extensionId":"dev.example.off","name":"token","value":"v"})", "{}"},
        {"host.secrets.get", R"({"extensionId":"dev.example.off","name":"token"})", R"({"value":"v"})"},
        {"host.secrets.get", R"({"extensionId":"dev.example.nobody","name":"a b"})", "-32602 invalid secret name"},
        {"host.secrets.get", R"({"extensionId":"dev.example.nobody","name":"token"})", "-32602 unknown extension"},
        {"host.files.request", R"({"extensionId":"dev.example.a","path":"~/Notes/2026"})", "{}"},
        {"host.files.request", R"({"extensionId":"dev.example.a","path":"/srv/shared"})", "{}"},
        {"host.files.request", R"({"extensionId":"dev.example.a","path":"~/Notes2"})",
         R"(-32602 only a folder in "nimbril.permissions.files" may be asked for)"},
        {"host.files.request", R"({"extensionId":"dev.example.a","path":"~/Notes/../Mail"})",
         R"(-32602 only a folder in "nimbril.permissions.files" may be asked for)"},
        {"host.files.request", R"({"extensionId":"dev.example.off","path":"~/Notes"})",
         R"(-32602 only a folder in "nimbril.permissions.files" may be asked for)"},
        {"host.files.request", R"({"extensionId":"dev.example.nobody","path":"~/Notes"})",
         R"(-32602 only a folder in "nimbril.permissions.files" may be asked for)"},
        {"host.files.request", R"({"path":"~/Notes"})",
         R"(-32602 only a folder in "nimbril.permissions.files" may be asked for)"},
        {"host.unheard", "{}", "-32601 unknown method host.unheard"},
        {"files.list", "{}", "-32601 unknown method files.list"},
    };
    FakeRuntime& runtime = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.method) + " " + c.params);
        EXPECT_EQ(ask(runtime, c.method, json(c.params)), c.answer);
    }
    EXPECT_EQ(opened, (std::vector<std::string>{"https://example.org/a?b=c", "HTTPS://EXAMPLE.ORG"}));
    EXPECT_EQ(notices.size(), 2u);
    EXPECT_EQ(notices.at(0), (std::pair<std::string, std::optional<std::string>>{"Done", std::nullopt}));
    ASSERT_EQ(folderAccess.questions.size(), 2u);
    EXPECT_EQ(folderAccess.questions[0].folder, "/home/person/Notes/2026");
    EXPECT_EQ(folderAccess.questions[0].message,
              "Press Allow to let Nimbril’s Reader read this folder. It reads nothing else.");
    EXPECT_EQ(folderAccess.questions[1].folder, "/srv/shared");
}

TEST_F(HostRequests, AGrantedFolderRunsTheExtension) {
    FakeRuntime& runtime = ready();
    ask(runtime, "host.files.request", json(R"({"extensionId":"dev.example.a","path":"~/Notes"})"));
    ask(runtime, "host.files.request", json(R"({"extensionId":"dev.example.a","path":"~/Notes"})"));
    ASSERT_EQ(folderAccess.questions.size(), 2u);
    const std::size_t before = runtime.requests.size();
    folderAccess.questions[0].done(false);
    scheduler.runDue();
    EXPECT_EQ(runtime.requests.size(), before);
    folderAccess.questions[1].done(true);
    scheduler.runDue();
    ASSERT_EQ(runtime.requests.size(), before + 1);
    EXPECT_EQ(runtime.requests.back().method, "extension.run");
    EXPECT_EQ(runtime.requests.back().params, json(R"({"id":"dev.example.a","trigger":{"type":"manual"}})"));
}

TEST_F(HostRequests, AnOptionChangeIsStoredAndTheExtensionRunsWithIt) {
    writeUser("dev.example.opt", "Opt",
              {{"preferences", {{{"name", "city"}, {"title", "City"}, {"type", "textfield"}}}}});
    FakeRuntime& runtime = ready();
    runtime.requests.clear();
    EXPECT_EQ(
        ask(runtime, "host.preferences.set", json(R"({"extensionId":"dev.example.opt","name":"city","value":"Lyon"})")),
        "{}");
    EXPECT_EQ(host->preferenceValue("city", "dev.example.opt"), std::optional<PreferenceValue>(std::string("Lyon")));
    settle(runtime);
    EXPECT_EQ(runtime.methods("dev.example.opt"),
              (std::vector<std::string>{"extension.load", "extension.run", "extension.run"}));
    EXPECT_EQ(*runtime.requests.back().params.find("trigger")->find("type")->string(), "preferences");
    EXPECT_EQ(
        ask(runtime, "host.preferences.set", json(R"({"extensionId":"dev.example.opt","name":"town","value":"x"})")),
        "-32602 no option called town");
}

TEST_F(HostRequests, WorkingHoursAreReadWhenOn) {
    FakeRuntime& runtime = ready();
    host->workingHours = [] { return WorkingHours{true, 480, 1020, false}; };
    EXPECT_EQ(ask(runtime, "host.workingHours", JSONValue()), R"({"end":1020,"start":480,"weekdaysOnly":false})");
}

TEST_F(HostRequests, AKeyringRefusalIsSaidAsSuch) {
    FakeRuntime& runtime = ready();
    secrets->setAvailable(false);
    EXPECT_EQ(ask(runtime, "host.secrets.set", json(R"({"extensionId":"dev.example.a","name":"t","value":"v"})")),
              "-32000 the keyring couldn’t store it");
}

// Through a keyring that answers later: the extension's save is answered when the keyring has
// answered, never before, and its reads see the new value meanwhile.
TEST_F(HostRequests, ASaveIsAnsweredWhenTheKeyringHasAnswered) {
    auto keyring = std::make_shared<MemorySecretsStore>();
    QueuedBackgroundWork work;
    writeUser("dev.example.a", "Reader");
    auto made = services();
    made.secrets = std::make_shared<BackgroundSecretsStore>(keyring, work);
    host = makeWiredHost(made);
    FakeRuntime& runtime = startReady();
    settle(runtime);
    work.runAll();
    struct Case {
        bool keeps;
        const char* answer;
    };
    const Case cases[] = {{true, "{}"}, {false, "-32000 the keyring couldn’t store it"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.answer);
        keyring->setAvailable(c.keeps);
        const std::int64_t id = ++m_nextID;
        runtime.send(RuntimeIncomingRequest{JSONRPCID::number(id), "host.secrets.set",
                                            json(R"({"extensionId":"dev.example.a","name":"t","value":"new"})")});
        EXPECT_EQ(answerTo(runtime, id), "<none>");
        keyring->setAvailable(true);
        EXPECT_EQ(ask(runtime, "host.secrets.get", json(R"({"extensionId":"dev.example.a","name":"t"})")),
                  R"({"value":"new"})");
        keyring->setAvailable(c.keeps);
        work.runAll();
        EXPECT_EQ(answerTo(runtime, id), c.answer);
        keyring->setAvailable(true);
        work.runAll();
    }
    // The refused value is gone; the kept one stays.
    EXPECT_EQ(keyring->read("secret.t", "dev.example.a"), "new");
}

}  // namespace host_requests_test
}  // namespace nimbril::testing
