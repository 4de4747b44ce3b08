#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QGuiApplication>
#include <QQuickItem>
#include <QQuickWindow>

#include "app/platform/accessibility/color_scheme_setting.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/settings/pane_services.h"
#include "app/settings/qt/quick_settings_windows.h"
#include "app/settings/support/settings_gallery_fixtures.h"
#include "tests/settings/settings_window_fixture.h"

namespace nimbril {
namespace feedback_pane_view_test {

// The settings window's Feedback and About panes over fixtures: diagnostics that wait for the
// test's worker and a sender that keeps the reports.
class FeedbackPaneViewTest : public ::testing::Test {
protected:
    void TearDown() override {
        handle.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    std::unique_ptr<SettingsWindowHandle> open(bool withFeedback) {
        panes = std::make_unique<PaneServices>(
            PaneServices{.agents = agents,
                         .questions = shared.questions,
                         .agentPlacement = shared.agentPlacement,
                         .clock = clock,
                         .commandLine =
                             [this] {
                                 return CommandLinePanePresenter::Services{
                                     .web = web, .pasteboard = pasteboard, .scheduler = scheduler};
                             },
                         .about = [] { return AboutPanePresenter::Services{.version = "0.1.0"}; },
                         .openLink = [this](const std::string& url) { opened.push_back(url); }});
        if (withFeedback)
            panes->feedback = [this] {
                return FeedbackPanePresenter::Services{
                    .inputs =
                        [] { return FeedbackDiagnostics::Inputs{"0.1.0 (1)", "Debian", "Desk", false, {}, {}, {}}; },
                    .slow = [] { return FeedbackPanePresenter::SlowDiagnostics{}; },
                    .home = "/home/ada",
                    .work = work,
                    .send =
                        [this](const FeedbackReport& report, FeedbackPanePresenter::SendDone done) {
                            sent.push_back(report);
                            answers.push_back(std::move(done));
                        },
                    .app = "0.1.0 (1)",
                    .discord = "https://chat.test/nimbril"};
            };
        return windows.make(shared.contents(selection, shared.vesks, *panes));
    }
    static QQuickWindow* shownWindow() {
        for (QWindow* window : QGuiApplication::topLevelWindows())
            if (window->title() == "Nimbril Settings" && window->isVisible())
                return qobject_cast<QQuickWindow*>(window);
        return nullptr;
    }
    static QQuickItem* item(QQuickWindow* window, const char* name) {
        return window->findChild<QQuickItem*>(QString::fromLatin1(name));
    }

    testing::SettingsWindowFixture shared;
    SettingsSelection selection;
    FakeColorSchemeSetting scheme;
    QuickSettingsWindows windows{&scheme};
    FixtureAgentDirectory agents;
    ManualClock clock{1'800'000'000};
    ManualScheduler scheduler{clock};
    FakeHttpClient web;
    MemoryPasteboard pasteboard;
    QueuedBackgroundWork work;
    std::vector<FeedbackReport> sent;
    std::vector<FeedbackPanePresenter::SendDone> answers;
    std::vector<std::string> opened;
    std::unique_ptr<PaneServices> panes;
    std::unique_ptr<SettingsWindowHandle> handle;
};

TEST_F(FeedbackPaneViewTest, TheKindTogglesTheDetailsAndSendWaitsForThem) {
    selection.setPane(SettingsPane::feedback);
    handle = open(true);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    QQuickItem* include = item(window, "includeDetails");
    QQuickItem* whatsSent = item(window, "whatsSent");
    QQuickItem* preview = item(window, "detailsPreview");
    QQuickItem* send = item(window, "feedbackSend");
    QQuickItem* title = item(window, "feedbackTitle");
    ASSERT_TRUE(include && whatsSent && preview && send && title);
    EXPECT_EQ(preview->property("text").toString(), "Collecting\u2026");
    EXPECT_EQ(title->property("placeholderText").toString(), "Claude Code stopped showing in the notch");

    QObject* feedback = window->property("feedback").value<QObject*>();
    ASSERT_NE(feedback, nullptr);
    QMetaObject::invokeMethod(feedback, "setTitle", Q_ARG(QString, "Stuck"));
    QMetaObject::invokeMethod(feedback, "setText", Q_ARG(QString, "It froze."));
    EXPECT_EQ(title->property("text").toString(), "Stuck");
    EXPECT_FALSE(send->isEnabled()) << "the details are still being gathered";

    QMetaObject::invokeMethod(item(window, "kindIdea"), "clicked");
    EXPECT_FALSE(include->property("checked").toBool());
    EXPECT_FALSE(whatsSent->isVisible());
    EXPECT_EQ(title->property("placeholderText").toString(), "Show my next meeting in the left ear");
    EXPECT_EQ(item(window, "feedbackBodyLabel")->property("text").toString(), "What would you like?");
    EXPECT_TRUE(send->isEnabled()) << "without details Send does not wait for them";

    QMetaObject::invokeMethod(item(window, "kindBug"), "clicked");
    EXPECT_TRUE(include->property("checked").toBool());
    EXPECT_TRUE(whatsSent->isVisible());
    EXPECT_FALSE(send->isEnabled());
    work.runAll();
    EXPECT_TRUE(preview->property("text").toString().startsWith("Nimbril 0.1.0 (1)\nDebian\n"));
    EXPECT_TRUE(send->isEnabled());

    QMetaObject::invokeMethod(send, "clicked");
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].title, "Stuck");
    EXPECT_EQ(send->property("text").toString(), "Sending\u2026");
    EXPECT_FALSE(send->isEnabled());

    answers[0](FeedbackFailure::offline());
    QQuickItem* status = item(window, "feedbackStatus");
    ASSERT_NE(status, nullptr);
    EXPECT_EQ(status->property("text").toString(),
              "The computer seems to be offline. Your report is still here, or you can post it in the "
              "<a href=\"https://chat.test/nimbril\">Discord</a>.");
    EXPECT_EQ(send->property("text").toString(), "Send");
    EXPECT_TRUE(send->isEnabled()) << "the report is still there for another try";
    QMetaObject::invokeMethod(status, "linkActivated", Q_ARG(QString, "https://chat.test/nimbril"));
    EXPECT_EQ(opened, std::vector<std::string>{"https://chat.test/nimbril"});
}

struct AboutLinkCase {
    const char* name;
    bool withFeedback;
};

class FeedbackLinkViewTest : public FeedbackPaneViewTest, public ::testing::WithParamInterface<AboutLinkCase> {};

TEST_P(FeedbackLinkViewTest, AboutOffersFeedbackOnlyWhereThereIsAPane) {
    selection.setPane(SettingsPane::about);
    handle = open(GetParam().withFeedback);
    QQuickWindow* window = shownWindow();
    ASSERT_NE(window, nullptr);
    QQuickItem* link = item(window, "sendFeedbackLink");
    ASSERT_NE(link, nullptr);
    EXPECT_EQ(link->isVisible(), GetParam().withFeedback);
    if (!GetParam().withFeedback) return;
    QMetaObject::invokeMethod(link, "linkActivated", Q_ARG(QString, "feedback"));
    EXPECT_EQ(selection.pane(), SettingsPane::feedback);
    EXPECT_NE(item(window, "feedbackPane"), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Cases, FeedbackLinkViewTest,
                         ::testing::Values(AboutLinkCase{"withThePane", true}, AboutLinkCase{"withoutIt", false}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace feedback_pane_view_test
}  // namespace nimbril
