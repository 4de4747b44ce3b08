// The everyday tools and the currency rates in the running application: the root made from the
// application's own platform on an X server of the test's own, its files in a temporary folder.

#include <QClipboard>
#include <QGuiApplication>
#include <QMimeData>

#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>
#include <optional>
#include <sstream>

#include "app/app/app_root.h"
#include "app/app/linux_platform.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/platform/secrets/memory_secrets_store.h"
#include "app/sources/source_host.h"
#include "app/tools/aspect/aspect_tool.h"
#include "app/tools/currency/exchange_rate_store.h"
#include "app/tools/lorem/lorem_tool.h"
#include "app/tools/password/password_tool.h"
#include "app/tools/qr/qr_tool.h"
#include "app/tools/tool_registry.h"
#include "app/tools/tool_session.h"
#include "app/tools/tool_sessions.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/platform/x11/qt_on_xvfb.h"
#include "tests/support/comma_locale.h"
#include "tests/support/qt_event_loop.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {
namespace everyday_tools_xvfb_test {

class EverydayToolsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_FALSE(qtOnXvfb().empty()) << "Xvfb did not start";
        ::setenv("NIMBRIL_SUPPORT_DIR", (temp / "support").c_str(), 1);
        ::setenv("HOME", (temp / "home").c_str(), 1);
        ::setenv("XDG_CONFIG_HOME", (temp / "config").c_str(), 1);
        ::setenv("XDG_DATA_HOME", (temp / "data").c_str(), 1);
    }

    // The root as the application makes it, with secrets kept in memory; without its desktop (and
    // so without a clipboard) when asked, as a run without a display has.
    std::unique_ptr<AppRoot> makeRoot(bool onTheDesktop = true) {
        m_real = std::make_unique<LinuxPlatform>();
        AppRoot::Platform faces = m_real->platform("1.0.0");
        faces.secrets = std::make_shared<MemorySecretsStore>();
        if (!onTheDesktop) faces.desktop = nullptr;
        return std::make_unique<AppRoot>(std::move(faces));
    }

    void TearDown() override { m_real.reset(); }

    TempFolder temp;

private:
    std::unique_ptr<LinuxPlatform> m_real;
};

std::string secretShown(const std::vector<ToolBlock>& blocks) {
    for (const ToolBlock& block : blocks)
        if (const auto* code = block.as<ToolBlock::Code>(); code && code->language == "secret") return code->text;
    return {};
}

TEST_F(EverydayToolsTest, TheRealToolsAnswerAndThePasswordsCopyIsAConcealedSecretOnTheClipboard) {
    auto root = makeRoot();
    root->start({.noRuntime = true, .skipOnboarding = true});
    EXPECT_NE(std::dynamic_pointer_cast<AspectTool>(root->tools().tool("tool.aspect")), nullptr);
    EXPECT_NE(std::dynamic_pointer_cast<LoremTool>(root->tools().tool("tool.lorem")), nullptr);
    ASSERT_NE(std::dynamic_pointer_cast<PasswordTool>(root->tools().tool("tool.password")), nullptr);

    root->sourceHost().onOpenTool("tool.password", ToolInput::none());
    std::shared_ptr<ToolSession> session;
    ASSERT_TRUE(runEvents(20, [&] { return (session = root->toolSessions().find("tool.password")) != nullptr; }));
    session->start("new");
    ASSERT_TRUE(runEvents(20, [&] { return !secretShown(session->blocks()).empty(); }));
    const std::string shown = secretShown(session->blocks());
    EXPECT_EQ(shown.size(), 20u);
    EXPECT_EQ(session->blocks()[1], ToolBlock::status("Very strong · 122 bits", Tone::Positive));

    QClipboard* clipboard = QGuiApplication::clipboard();
    session->start("copy");
    ASSERT_TRUE(runEvents(20, [&] { return clipboard->text().toStdString() == shown; }))
        << clipboard->text().toStdString();
    const QMimeData* copied = clipboard->mimeData();
    ASSERT_NE(copied, nullptr);
    EXPECT_TRUE(copied->hasFormat(QString::fromLatin1(Pasteboard::kConcealedType)));
    EXPECT_TRUE(runEvents(20, [&] {
        return !session->blocks().empty() && session->blocks().front() == ToolBlock::status("Copied", Tone::Positive);
    }));
    EXPECT_EQ(secretShown(session->blocks()), shown) << "Copy copies the secret on screen";

    // The aspect tool answers in the session too.
    root->sourceHost().onOpenTool("tool.aspect", ToolInput::text("1920x1080"));
    ASSERT_TRUE(runEvents(20, [&] {
        session = root->toolSessions().find("tool.aspect");
        return session && !session->blocks().empty();
    }));
    const auto* headline = session->blocks().front().as<ToolBlock::Headline>();
    ASSERT_NE(headline, nullptr);
    EXPECT_EQ(headline->text, "16:9");
    session.reset();
    root.reset();
}

// Without a clipboard to reach, a QR code dropped on the QR tool is read and copied nowhere, and
// the drop says so, as the Lorem tool's copy does, instead of "Copied …".
TEST_F(EverydayToolsTest, WithoutAClipboardTheQRToolsDropSaysNothingWasCopied) {
    auto root = makeRoot(false);
    root->start({.noRuntime = true, .skipOnboarding = true});
    const std::shared_ptr<NotchTool> qr = root->tools().tool("tool.qr");
    ASSERT_NE(std::dynamic_pointer_cast<QRTool>(qr), nullptr);
    const std::string noClipboard = "The clipboard can\u2019t be reached, so nothing was copied.";

    ToolValues values;
    values.values.emplace("text", ToolValue::text("https://example.com/menu"));
    std::optional<Result<std::vector<ToolBlock>, ToolError>> made;
    qr->run("make", values, RunContext{},
            [&](Result<std::vector<ToolBlock>, ToolError> got) { made = std::move(got); });
    ASSERT_TRUE(runEvents(30, [&] { return made.has_value(); }));
    ASSERT_TRUE(made->ok() && !made->value().empty());
    const auto* code = made->value().front().as<ToolBlock::Image>();
    ASSERT_NE(code, nullptr);

    std::optional<Result<ToolResult, ToolError>> dropped;
    qr->performDrop("read", {code->url}, RunContext{},
                    [&](Result<ToolResult, ToolError> got) { dropped = std::move(got); });
    ASSERT_TRUE(runEvents(30, [&] { return dropped.has_value(); }));
    ASSERT_FALSE(dropped->ok()) << (*dropped)->message;
    EXPECT_EQ(dropped->error().description(), noClipboard);

    std::optional<Result<std::vector<ToolBlock>, ToolError>> lorem;
    root->tools()
        .tool("tool.lorem")
        ->run("copy", ToolValues{}, RunContext{},
              [&](Result<std::vector<ToolBlock>, ToolError> got) { lorem = std::move(got); });
    ASSERT_TRUE(runEvents(30, [&] { return lorem.has_value(); }));
    ASSERT_FALSE(lorem->ok());
    EXPECT_EQ(lorem->error().description(), noClipboard);
    root.reset();
}

TEST_F(EverydayToolsTest, UnderADecimalCommaLocaleTheRatesFromTheConfiguredHostReadWhole) {
    const CommaDecimalLocale comma;
    ASSERT_TRUE(comma.tookEffect());
    std::ifstream file(std::string(RATES_FIXTURES) + "/several_rates.xml", std::ios::binary);
    std::stringstream bank;
    bank << file.rdbuf();
    LoopbackHttpServer server;
    server.route(std::string(ExchangeRateStore::kPath), {.body = bank.str()});
    // The person's settings name the loopback server as the rates' host.
    temp.write("config/Nimbril/app.nimbril.mac.json", R"({"settings.exchangeRatesBase": ")" + server.url("") + R"("})");

    auto root = makeRoot();
    EXPECT_EQ(root->exchangeRates().source(), server.url(std::string(ExchangeRateStore::kPath)));
    std::optional<ExchangeRates::Answer> answer;
    root->exchangeRates().rates(1e9, [&](ExchangeRates::Answer rates) { answer.emplace(std::move(rates)); });
    ASSERT_TRUE(runEvents(20, [&] { return answer.has_value(); }));
    ASSERT_TRUE(answer->ok()) << answer->error().description();
    EXPECT_EQ(answer->value(),
              (CurrencyRates::Rates{"2026-12-14", {{"EUR", 1.0}, {"USD", 1.0812}, {"GBP", 0.86}, {"CHF", 0.9402}}}));
    EXPECT_EQ(server.received().size(), 1u);
    root.reset();
}

}  // namespace everyday_tools_xvfb_test
}  // namespace nimbril::testing
