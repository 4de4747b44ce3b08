#include "app/settings/panes/feedback_pane_presenter.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/background_work.h"
#include "app/platform/network/fake_http_client.h"
#include "app/shell/feedback_sender.h"

namespace nimbril {
namespace feedback_pane_presenter_test {

constexpr const char* kEndpoint = "https://feedback.test/v1/reports";
constexpr const char* kHome = "/home/ada";

// A pane over queued work, fixture diagnostics and a sender that keeps each report and its
// answer until the test gives it.
struct FeedbackFixture {
    QueuedBackgroundWork work;
    int inputsRead = 0;
    int slowReads = 0;
    std::vector<FeedbackReport> sent;
    std::vector<FeedbackPanePresenter::SendDone> answers;

    FeedbackPanePresenter::Services services(std::optional<std::string> override = std::nullopt) {
        FeedbackPanePresenter::Services s{override,
                                          [this] {
                                              ++inputsRead;
                                              FeedbackDiagnostics::Inputs inputs;
                                              inputs.app = "0.1.0 (1)";
                                              inputs.system = "Debian GNU/Linux 12 (bookworm)";
                                              inputs.computer = "Desk 9000";
                                              inputs.placed = {"builtin.timer"};
                                              return inputs;
                                          },
                                          [this] {
                                              ++slowReads;
                                              return FeedbackPanePresenter::SlowDiagnostics{
                                                  {"10:41:02 info [runtime] read /home/ada/.config/a.json"},
                                                  std::nullopt};
                                          },
                                          kHome,
                                          work,
                                          [this](const FeedbackReport& report, FeedbackPanePresenter::SendDone done) {
                                              sent.push_back(report);
                                              answers.push_back(std::move(done));
                                          },
                                          "0.1.0 (1)",
                                          "https://chat.test/nimbril"};
        return s;
    }
};

TEST(FeedbackPane, StartsAsABugWithDetailsAndNothingToSend) {
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services());
    EXPECT_EQ(pane.kind(), FeedbackReport::Kind::bug);
    EXPECT_TRUE(pane.includeDetails());
    EXPECT_EQ(pane.details(), std::nullopt);
    EXPECT_EQ(pane.state(), FeedbackPanePresenter::SendState::idle);
    EXPECT_EQ(pane.status(), std::nullopt);
    EXPECT_FALSE(pane.canSend());
    EXPECT_EQ(pane.titlePrompt(), "Claude Code stopped showing in the notch");
    EXPECT_EQ(pane.bodyLabel(), "What happened?");
    EXPECT_EQ(pane.bodyPlaceholder(), "What you were doing, and what went wrong.");
}

TEST(FeedbackPane, TheDiagnosticsAreGatheredOnTheWorkerAndMaskTheHome) {
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services());
    int changes = 0;
    pane.onChanged = [&] { ++changes; };
    pane.appeared();
    EXPECT_EQ(f.inputsRead, 1) << "the extension list and layout are read on the main thread";
    EXPECT_EQ(f.slowReads, 0) << "the log and crash wait for the worker";
    EXPECT_EQ(pane.details(), std::nullopt);
    pane.setTitle("Stuck");
    pane.setText("It froze.");
    EXPECT_FALSE(pane.canSend()) << "details go along and are still being gathered";
    f.work.runAll();
    EXPECT_EQ(f.slowReads, 1);
    ASSERT_TRUE(pane.details());
    EXPECT_EQ(*pane.details(),
              "Nimbril 0.1.0 (1)\nDebian GNU/Linux 12 (bookworm)\nComputer Desk 9000, no notch\n"
              "Placed: builtin.timer\nTray: nothing\nExtensions: none\n\nLog, last 30 minutes:\n"
              "  10:41:02 info [runtime] read ~/.config/a.json");
    EXPECT_TRUE(pane.canSend());
    EXPECT_GE(changes, 2);
}

TEST(FeedbackPane, EachAppearanceGathersAgainAndOnlyTheLatestCounts) {
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services());
    pane.appeared();
    f.work.runAll();
    ASSERT_TRUE(pane.details());
    pane.appeared();
    EXPECT_EQ(pane.details(), std::nullopt) << "a new appearance gathers afresh";
    pane.appeared();
    f.work.runNext();
    EXPECT_EQ(pane.details(), std::nullopt) << "an earlier gathering's text is dropped";
    f.work.runNext();
    EXPECT_TRUE(pane.details());
    EXPECT_EQ(f.inputsRead, 3);
}

TEST(FeedbackPane, AGatheringThatEndsAfterThePaneIsDropped) {
    FeedbackFixture f;
    {
        FeedbackPanePresenter pane(f.services());
        pane.appeared();
    }
    f.work.runAll();
    EXPECT_EQ(f.slowReads, 1);
}

TEST(FeedbackPane, AnOverrideIsShownAsItIsAndNothingIsRead) {
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services("Nimbril 0.1.0 (1)\nfixed"));
    pane.appeared();
    EXPECT_EQ(pane.details(), "Nimbril 0.1.0 (1)\nfixed");
    EXPECT_EQ(f.work.pending(), 0u);
    EXPECT_EQ(f.inputsRead, 0);
    EXPECT_EQ(f.slowReads, 0);
}

struct FormCase {
    const char* name;
    std::string title;
    std::string text;
    std::string email;
    bool includeDetails;
    bool gathered;
    bool canSend;
    std::optional<std::string> reportEmail;
    bool reportDetails;
};

class FeedbackForm : public ::testing::TestWithParam<FormCase> {};

TEST_P(FeedbackForm, DecidesSendAndTheReport) {
    const FormCase& c = GetParam();
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services());
    pane.appeared();
    if (c.gathered) f.work.runAll();
    pane.setTitle(c.title);
    pane.setText(c.text);
    pane.setEmail(c.email);
    pane.setIncludeDetails(c.includeDetails);
    EXPECT_EQ(pane.canSend(), c.canSend);
    const FeedbackReport report = pane.report();
    EXPECT_EQ(report.kind, FeedbackReport::Kind::bug);
    EXPECT_EQ(report.email, c.reportEmail);
    EXPECT_EQ(report.details.has_value(), c.reportDetails);
    EXPECT_EQ(report.app, "0.1.0 (1)");
    pane.submit();
    EXPECT_EQ(f.sent.size(), c.canSend ? 1u : 0u) << "Send, or Ctrl+Return, does nothing while disabled";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeedbackForm,
    ::testing::Values(
        FormCase{"complete", "Stuck", "It froze.", "", true, true, true, std::nullopt, true},
        FormCase{"blankTitle", " \n\t ", "It froze.", "", true, true, false, std::nullopt, true},
        FormCase{"blankBody", "Stuck", "  \n\n ", "", true, true, false, std::nullopt, true},
        FormCase{"noDotAfterTheAt", "Stuck", "It froze.", "ada@host", true, true, false, "ada@host", true},
        FormCase{"blankInsideTheAddress", "Stuck", "It froze.", "ada l@host.org", true, true, false, "ada l@host.org",
                 true},
        FormCase{"addressTrimmedFirst", "Stuck", "It froze.", "  ada@host.org \n", true, true, true, "ada@host.org",
                 true},
        FormCase{"blankAddressLeftOut", "Stuck", "It froze.", "   ", true, true, true, std::nullopt, true},
        FormCase{"detailsStillComing", "Stuck", "It froze.", "", true, false, false, std::nullopt, false},
        FormCase{"detailsOffDoesNotWait", "Stuck", "It froze.", "", false, false, true, std::nullopt, false},
        FormCase{"detailsOffLeavesThemOut", "Stuck", "It froze.", "", false, true, true, std::nullopt, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeedbackPane, TheReportIsTrimmed) {
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services("fixed"));
    pane.appeared();
    pane.setTitle("\n  Stuck  \n");
    pane.setText(" \tIt froze.\nTwice.\n\n");
    const FeedbackReport report = pane.report();
    EXPECT_EQ(report.title, "Stuck");
    EXPECT_EQ(report.body, "It froze.\nTwice.");
    EXPECT_EQ(report.details, "fixed");
    EXPECT_EQ(pane.text(), " \tIt froze.\nTwice.\n\n") << "the form keeps what was typed";
}

TEST(FeedbackPane, TheKindTurnsTheDetailsOnAndOff) {
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services());
    pane.setKind(FeedbackReport::Kind::idea);
    EXPECT_FALSE(pane.includeDetails());
    EXPECT_EQ(pane.titlePrompt(), "Show my next meeting in the left ear");
    EXPECT_EQ(pane.bodyLabel(), "What would you like?");
    EXPECT_EQ(pane.bodyPlaceholder(), "What it would do for you.");
    pane.setIncludeDetails(true);
    pane.setKind(FeedbackReport::Kind::idea);
    EXPECT_TRUE(pane.includeDetails()) << "the same kind again changes nothing";
    pane.setIncludeDetails(false);
    pane.setKind(FeedbackReport::Kind::bug);
    EXPECT_TRUE(pane.includeDetails());
    EXPECT_EQ(pane.report().kind, FeedbackReport::Kind::bug);
}

// The pane over the real sender and a scripted web client.
struct OutcomeCase {
    const char* name;
    HttpAnswer answer;
    FeedbackPanePresenter::SendState state;
    std::string lead;
};

class FeedbackOutcome : public ::testing::TestWithParam<OutcomeCase> {};

TEST_P(FeedbackOutcome, ShowsWhatTheServiceSaid) {
    const OutcomeCase& c = GetParam();
    QueuedBackgroundWork work;
    FakeHttpClient web;
    web.answer(kEndpoint, c.answer);
    FeedbackPanePresenter pane({"diagnostics",
                                {},
                                {},
                                kHome,
                                work,
                                [&](const FeedbackReport& report, FeedbackPanePresenter::SendDone done) {
                                    FeedbackSender::send(report, kEndpoint, web, std::move(done));
                                },
                                "0.1.0 (1)",
                                std::nullopt});
    pane.appeared();
    pane.setKind(FeedbackReport::Kind::idea);
    pane.setIncludeDetails(true);
    pane.setTitle("Stuck");
    pane.setText("It froze.");
    pane.setEmail("ada@host.org");
    web.holdAnswers();
    pane.submit();
    EXPECT_EQ(pane.state(), FeedbackPanePresenter::SendState::sending);
    EXPECT_FALSE(pane.canSend());
    EXPECT_EQ(pane.status(), std::nullopt);
    pane.submit();
    ASSERT_EQ(web.requests().size(), 1u) << "a second press while sending sends nothing";
    const nlohmann::json body = nlohmann::json::parse(*web.requests()[0].postBody);
    EXPECT_EQ(body, nlohmann::json::parse(R"j({"kind":"idea","title":"Stuck","body":"It froze.",)j"
                                          R"j("email":"ada@host.org","details":"diagnostics","app":"0.1.0 (1)"})j"));
    web.release();

    EXPECT_EQ(pane.state(), c.state);
    ASSERT_TRUE(pane.status());
    EXPECT_EQ(pane.status()->lead, c.lead);
    EXPECT_EQ(pane.status()->tail, ".");
    const bool sent = c.state == FeedbackPanePresenter::SendState::sent;
    EXPECT_EQ(pane.title(), sent ? "" : "Stuck");
    EXPECT_EQ(pane.text(), sent ? "" : "It froze.");
    EXPECT_EQ(pane.email(), "ada@host.org");
    EXPECT_EQ(pane.kind(), FeedbackReport::Kind::idea);
    EXPECT_TRUE(pane.includeDetails());
    EXPECT_EQ(pane.details(), "diagnostics");
    EXPECT_EQ(pane.canSend(), !sent) << "a sent form waits for a new title and body";

    pane.setTitle("Another");
    EXPECT_EQ(pane.status()->lead, c.lead) << "editing keeps the status";
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FeedbackOutcome,
    ::testing::Values(
        OutcomeCase{"sent",
                    {200, R"({"id":"r-1"})"},
                    FeedbackPanePresenter::SendState::sent,
                    "Sent. Thank you. To add more or follow along, there\u2019s the "},
        OutcomeCase{"offline",
                    {0, "", HttpError::noConnection},
                    FeedbackPanePresenter::SendState::failed,
                    "The computer seems to be offline. Your report is still here, or you can post it in the "},
        OutcomeCase{"noId",
                    {201, "{}"},
                    FeedbackPanePresenter::SendState::failed,
                    "The feedback service didn\u2019t answer. Your report is still here, or you can post it in the "},
        OutcomeCase{"rejected",
                    {400, R"({"error":"title too long"})"},
                    FeedbackPanePresenter::SendState::failed,
                    "It couldn\u2019t be sent: title too long. Your report is still here, or you can post it in the "},
        OutcomeCase{"tooMany",
                    {429, ""},
                    FeedbackPanePresenter::SendState::failed,
                    "Too many reports from this network just now. Try again in a minute. Your report is still here, "
                    "or you can post it in the "}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(FeedbackPane, ASendThatEndsAfterThePaneIsDroppedIsStillSent) {
    FeedbackFixture f;
    {
        FeedbackPanePresenter pane(f.services("fixed"));
        pane.appeared();
        pane.setTitle("Stuck");
        pane.setText("It froze.");
        pane.submit();
    }
    ASSERT_EQ(f.sent.size(), 1u);
    f.answers[0](std::string("r-1"));
}

TEST(FeedbackPane, AFailedSendCanBeTriedAgain) {
    FeedbackFixture f;
    FeedbackPanePresenter pane(f.services("fixed"));
    pane.appeared();
    pane.setTitle("Stuck");
    pane.setText("It froze.");
    pane.submit();
    f.answers[0](FeedbackFailure::offline());
    EXPECT_EQ(pane.state(), FeedbackPanePresenter::SendState::failed);
    EXPECT_TRUE(pane.canSend());
    pane.submit();
    EXPECT_EQ(pane.state(), FeedbackPanePresenter::SendState::sending);
    EXPECT_EQ(pane.status(), std::nullopt);
    ASSERT_EQ(f.sent.size(), 2u);
    EXPECT_EQ(f.sent[1], f.sent[0]);
    f.answers[1](std::string("r-2"));
    EXPECT_EQ(pane.state(), FeedbackPanePresenter::SendState::sent);
}

}  // namespace feedback_pane_presenter_test
}  // namespace nimbril
