#include "tests/runtime/host_test_support.h"

#include "app/tools/tool_coding.h"

namespace nimbril::testing {
namespace host_tools_test {

// Tool calls of extension tools through the host, over the fake runtime.
class HostTools : public HostTest {
protected:
    void writeTool(const std::string& id, const std::string& tool, const std::string& title) {
        writeText(userFolder() / id / "dist" / "tools.json",
                  nlohmann::json::array({{{"id", tool}, {"title", title}, {"icon", "star"}}}).dump());
    }
    FakeRuntime& ready() {
        writeUser("dev.example.img", "Images");
        writeTool("dev.example.img", "resize", "Resize");
        writeUser("dev.example.off", "Counter");
        writeTool("dev.example.off", "count", "Count");
        enabledFlags->set("dev.example.off", false);
        writeUser("dev.example.setup", "Tracker",
                  {{"preferences",
                    nlohmann::json::array(
                        {{{"name", "token"}, {"title", "API token"}, {"type", "textfield"}, {"required", true}}})}});
        writeTool("dev.example.setup", "find", "Find");
        FakeRuntime& runtime = startReady();
        settle(runtime);
        return runtime;
    }

    const ExtensionTool& tool(const std::string& id) {
        tools = host->extensionTools();
        for (const ExtensionTool& t : tools)
            if (t.descriptor().id == id) return t;
        ADD_FAILURE() << "no tool " << id;
        return tools.front();
    }

    // Runs a tool; the outcome once it has come.
    struct Outcome {
        bool done = false;
        std::optional<std::vector<ToolBlock>> blocks;
        std::optional<std::string> error;
    };
    std::shared_ptr<Outcome> run(const std::string& id, const ToolValues& values = {}) {
        auto outcome = std::make_shared<Outcome>();
        ExtensionTool copy = tool(id);
        copy.run("go", values, {}, [outcome](Result<std::vector<ToolBlock>, ToolError> result) {
            outcome->done = true;
            if (result.ok())
                outcome->blocks = std::move(result).value();
            else
                outcome->error = result.error().description();
        });
        return outcome;
    }
    std::string dataOf(const std::string& id) const { return (support() / "Data" / id).string(); }

    std::vector<ExtensionTool> tools;
};

TEST_F(HostTools, PublishedToolsCarryTheirExtensionPrefix) {
    ready();
    std::vector<std::string> ids;
    for (const ExtensionTool& t : host->extensionTools()) ids.push_back(t.descriptor().id + " " + t.name());
    // In the order of the host's list, which goes by title.
    EXPECT_EQ(ids, (std::vector<std::string>{"dev.example.off/count count", "dev.example.img/resize resize",
                                             "dev.example.setup/find find"}));
}

TEST_F(HostTools, ARunOfAnEnabledExtensionsToolSendsItsValues) {
    FakeRuntime& runtime = ready();
    ToolValues values{{{"width", ToolValue::number(640)}, {"image", ToolValue::files({"/home/ann/cat.png"})}}};
    auto outcome = run("dev.example.img/resize", values);
    ASSERT_EQ(runtime.requests.back().method, "tool.run");
    EXPECT_EQ(runtime.requests.back().timeoutSeconds, 35);
    EXPECT_EQ(runtime.requests.back().params, json(R"({"id":"dev.example.img","tool":"resize","action":"go",
                       "values":{"width":640,"image":["/home/ann/cat.png"]}})"));
    const std::string answer = R"({"blocks":[{"type":"image","path":"/home/ann/cat.png"},
        {"type":"image","path":"/etc/hosts"},{"type":"files","paths":[")" +
                               dataOf("dev.example.img") + R"(/small.png","/tmp/x"]},{"type":"text","value":"ok"}]})";
    runtime.answer("tool.run", json(answer));
    ASSERT_TRUE(outcome->done);
    ASSERT_TRUE(outcome->blocks) << outcome->error.value_or("");
    ASSERT_EQ(outcome->blocks->size(), 3u);
    EXPECT_EQ((*outcome->blocks)[0], (ToolBlock{ToolBlock::Image{"file:///home/ann/cat.png"}}));
    EXPECT_EQ((*outcome->blocks)[1],
              (ToolBlock{ToolBlock::Files{{fileURLOfPath(dataOf("dev.example.img") + "/small.png")}}}));
}

TEST_F(HostTools, ADisabledExtensionIsLoadedOnceForItsTools) {
    FakeRuntime& runtime = ready();
    const auto before = runtime.methods("dev.example.off").size();
    auto first = run("dev.example.off/count");
    auto second = run("dev.example.off/count");
    EXPECT_EQ(runtime.methods("dev.example.off").size(), before + 1);
    EXPECT_EQ(runtime.requests.back().method, "extension.load");
    EXPECT_EQ(runtime.requests.back().timeoutSeconds, 10);
    runtime.answer("extension.load", ok());
    EXPECT_EQ(runtime.answerAll("tool.run", json(R"({"blocks":[]})")), 2);
    EXPECT_TRUE(first->blocks && second->blocks);

    auto third = run("dev.example.off/count");
    runtime.answer("tool.run", json(R"({"blocks":[]})"));
    EXPECT_TRUE(third->blocks);
    const auto methods = runtime.methods("dev.example.off");
    EXPECT_EQ(std::vector<std::string>(methods.begin() + static_cast<long>(before), methods.end()),
              (std::vector<std::string>{"extension.load", "tool.run", "tool.run", "tool.run"}));
    // Nothing else of a load: the extension stays disabled, with no run.
    EXPECT_TRUE(std::holds_alternative<InstalledExtension::Disabled>(extension("dev.example.off")->status));
}

TEST_F(HostTools, AStoppedExtensionIsLoadedAgainOnTheNextCall) {
    FakeRuntime& runtime = ready();
    auto first = run("dev.example.off/count");
    runtime.answer("extension.load", ok());
    runtime.answer("tool.run", RuntimeProcessError::rpc(-32602, "dev.example.off is not loaded"));
    EXPECT_EQ(first->error, "Count stopped. Try again.");
    auto second = run("dev.example.off/count");
    EXPECT_EQ(runtime.requests.back().method, "extension.load");
}

// After a stop and a new start the fresh runtime has nothing loaded: a tool's extension is
// loaded into it again, and a load of the old runtime that answers late answers nobody.
TEST_F(HostTools, AStartAfterAStopLoadsToolsAnew) {
    struct Case {
        const char* name;
        bool loadedBeforeTheStop;
    };
    for (const Case& c : {Case{"loaded for its tools", true}, Case{"load under way", false}}) {
        SCOPED_TRACE(c.name);
        runtimes.clear();
        host.reset();
        FakeRuntime& old = ready();
        auto before = run("dev.example.off/count");
        if (c.loadedBeforeTheStop) {
            old.answer("extension.load", ok());
            old.answer("tool.run", json(R"({"blocks":[]})"));
            ASSERT_TRUE(before->blocks);
        }
        host->stop({});
        if (!c.loadedBeforeTheStop) {
            EXPECT_EQ(before->error, "Extensions aren’t running. Try again in a moment.");
        }
        host->start();
        ASSERT_EQ(runtimes.size(), 2u);
        FakeRuntime& fresh = *runtimes.back();
        fresh.send(RuntimeReady{"host-1", "v22.3.0"});
        settle(fresh);
        auto after = run("dev.example.off/count");
        EXPECT_EQ(fresh.methods("dev.example.off"), std::vector<std::string>{"extension.load"});
        old.answerAll("extension.load", ok());
        EXPECT_FALSE(after->done);
        fresh.answer("extension.load", ok());
        fresh.answer("tool.run", json(R"({"blocks":[]})"));
        EXPECT_TRUE(after->blocks);
        old.stopDone();
        scheduler.runDue();
    }
}

TEST_F(HostTools, AFailedLoadIsTriedAgain) {
    FakeRuntime& runtime = ready();
    auto first = run("dev.example.off/count");
    runtime.answer("extension.load", RuntimeProcessError::timedOut());
    EXPECT_EQ(first->error, "Counter couldn’t start. See Settings → Extensions.");
    run("dev.example.off/count");
    EXPECT_EQ(runtime.requests.back().method, "extension.load");
}

TEST_F(HostTools, FailuresBecomeSentences) {
    struct Case {
        RuntimeResult answer;
        std::string error;
    };
    const Case cases[] = {
        {RuntimeProcessError::timedOut(), "Resize didn’t finish in time. Try again."},
        {RuntimeProcessError::rpc(-32000, "the image is too large"), "the image is too large"},
        {RuntimeProcessError::terminated(1), "Extensions stopped running. Try again in a moment."},
        {RuntimeProcessError::notRunning(), "Extensions stopped running. Try again in a moment."},
        {json(R"({"blocks":[{"type":"image","path":"/a.png"},{"type":"image","path":"a.png"}]})"),
         "Resize returned something Nimbril can’t show."},
        {json(R"({"nothing":true})"), "Resize returned something Nimbril can’t show."},
    };
    FakeRuntime& runtime = ready();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.error);
        auto outcome = run("dev.example.img/resize");
        runtime.answer("tool.run", c.answer);
        EXPECT_EQ(outcome->error, c.error);
    }
}

TEST_F(HostTools, RefusalsBeforeAnythingIsSent) {
    FakeRuntime& runtime = ready();
    EXPECT_EQ(run("dev.example.setup/find")->error, "Finish setting up Tracker in Settings → Extensions first.");

    ExtensionTool gone = tool("dev.example.img/resize");
    std::filesystem::remove_all(userFolder() / "dev.example.img");
    rescan();
    std::optional<std::string> error;
    gone.run("go", {}, {}, [&](Result<std::vector<ToolBlock>, ToolError> r) { error = r.error().description(); });
    EXPECT_EQ(error, "This tool’s extension isn’t installed anymore.");
    for (const auto& request : runtime.requests) EXPECT_NE(request.method, "tool.run");
}

TEST_F(HostTools, ACallWhileTheRuntimeStartsFailsAtOnce) {
    writeUser("dev.example.img", "Images");
    writeTool("dev.example.img", "resize", "Resize");
    makeHost();
    host->start();
    EXPECT_EQ(run("dev.example.img/resize")->error, "Extensions are still starting. Try again in a moment.");
    EXPECT_TRUE(runtimes.back()->requests.empty());
}

TEST_F(HostTools, DropsKeepOnlyOutputsTheyMayShow) {
    FakeRuntime& runtime = ready();
    std::optional<ToolResult> result;
    ExtensionTool copy = tool("dev.example.img/resize");
    copy.performDrop("shrink", {"/home/ann/a.png", "file:///home/ann/b%20c.png"}, {},
                     [&](Result<ToolResult, ToolError> r) { result = std::move(r).value(); });
    EXPECT_EQ(runtime.requests.back().method, "tool.drop");
    EXPECT_EQ(runtime.requests.back().params, json(R"({"id":"dev.example.img","tool":"resize","action":"shrink",
                       "files":["/home/ann/a.png","/home/ann/b c.png"]})"));
    runtime.answer("tool.drop", json(R"({"message":"Shrunk 2","outputs":["/home/ann/a.png","/etc/hosts",")" +
                                     dataOf("dev.example.img") + R"(/a-small.png"],"copiedText":"2 files"})"));
    ASSERT_TRUE(result);
    EXPECT_EQ(*result,
              (ToolResult{"Shrunk 2",
                          {"file:///home/ann/a.png", fileURLOfPath(dataOf("dev.example.img") + "/a-small.png")},
                          "2 files",
                          Tone::Positive,
                          std::nullopt}));
}

TEST_F(HostTools, ToolsOutlivingTheHostSayTheyAreUnavailable) {
    ready();
    ExtensionTool kept = tool("dev.example.img/resize");
    host.reset();
    std::optional<std::string> error;
    kept.run("go", {}, {}, [&](Result<std::vector<ToolBlock>, ToolError> r) { error = r.error().description(); });
    EXPECT_EQ(error, "Resize isn’t available right now.");
}

}  // namespace host_tools_test
}  // namespace nimbril::testing
