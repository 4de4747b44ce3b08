#include "app/shell/feedback_report.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/network/fake_http_client.h"
#include "app/shell/feedback_sender.h"

namespace nimbril::testing {
namespace feedback_report_test {

FeedbackReport report() { return FeedbackReport{FeedbackReport::Kind::bug, "Crash", "It crashed.", {}, {}, {}}; }

TEST(FeedbackReportTest, Completeness) {
    struct Case {
        std::string title;
        std::string body;
        std::optional<std::string> email;
        bool complete;
    };
    const Case cases[] = {
        {"Crash", "Body", std::nullopt, true},
        {"   \n", "Body", std::nullopt, false},
        {"Crash", "\t", std::nullopt, false},
        {"Crash", "Body", "ada@example.com", true},
        {"Crash", "Body", "ada@example", false},
        {"Crash", "Body", "ada.lovelace@example", false},
        {"Crash", "Body", "ada@.com", false},
        {"Crash", "Body", "ada@example.", false},
        {"Crash", "Body", "", false},
        {"Crash", "Body", " ada@example.com", false},
        {"Crash", "Body", "a@b@example.com", false},
        {"Crash", "Body", "ada@mail.example.co", true},
    };
    for (const Case& c : cases) {
        FeedbackReport made{FeedbackReport::Kind::idea, c.title, c.body, c.email, {}, {}};
        EXPECT_EQ(made.isComplete(), c.complete) << c.title << "|" << c.body << "|" << c.email.value_or("-");
    }
}

TEST(FeedbackReportTest, TheJsonHoldsOnlyWhatIsThere) {
    const nlohmann::json bare = nlohmann::json::parse(report().json());
    EXPECT_EQ(bare, (nlohmann::json{{"kind", "bug"}, {"title", "Crash"}, {"body", "It crashed."}}));
    FeedbackReport full = report();
    full.kind = FeedbackReport::Kind::idea;
    full.email = "ada@example.com";
    full.details = "Nimbril 1.0 (?)";
    full.app = "1.0 (?)";
    EXPECT_EQ(nlohmann::json::parse(full.json()).size(), 6u);
    EXPECT_EQ(nlohmann::json::parse(full.json())["kind"], "idea");
}

TEST(FeedbackSenderTest, TheRequestPostsJsonForTwentySeconds) {
    HttpRequest made = FeedbackSender::request(report(), "https://feedback.example.com/v1/reports");
    EXPECT_EQ(made.postBody, report().json());
    EXPECT_EQ(made.timeoutSeconds, 20);
    EXPECT_EQ(made.headers, (std::vector<std::pair<std::string, std::string>>{{"Content-Type", "application/json"},
                                                                              {"User-Agent", "Nimbril/unknown"}}));
    FeedbackReport versioned = report();
    versioned.app = "2.4 (118)";
    EXPECT_EQ(FeedbackSender::request(versioned, "https://x.example").headers[1].second, "Nimbril/2.4 (118)");
}

TEST(FeedbackSenderTest, WhatTheServicesAnswerMeans) {
    struct Case {
        HttpAnswer answer;
        std::optional<std::string> id;
        std::optional<FeedbackFailure> failure;
    };
    const std::string tooMany = "Too many reports from this network just now. Try again in a minute.";
    const Case cases[] = {
        {{201, R"({"id":"r-42"})"}, "r-42", {}},
        {{200, ""}, {}, FeedbackFailure::unavailable()},
        {{200, R"({"id":7})"}, {}, FeedbackFailure::unavailable()},
        {{400, R"({"error":"the title is too long"})"},
         {},
         FeedbackFailure::refused("It couldn’t be sent: the title is too long.")},
        {{400, "nope"}, {}, FeedbackFailure::refused("It couldn’t be sent.")},
        {{429, R"({"error":"slow down"})"}, {}, FeedbackFailure::refused(tooMany)},
        {{500, R"({"id":"r-1"})"}, {}, FeedbackFailure::unavailable()},
        {{302, ""}, {}, FeedbackFailure::unavailable()},
        {HttpAnswer::failure(HttpError::noConnection, "no network"), {}, FeedbackFailure::offline()},
        {HttpAnswer::failure(HttpError::timeout, "timed out"), {}, FeedbackFailure::unavailable()},
        {HttpAnswer::failure(HttpError::cancelled, "cancelled"), {}, FeedbackFailure::unavailable()},
    };
    for (const Case& c : cases) {
        const auto outcome = FeedbackSender::outcome(c.answer);
        if (c.id) {
            ASSERT_TRUE(outcome.ok()) << c.answer.status;
            EXPECT_EQ(outcome.value(), *c.id);
        } else {
            ASSERT_FALSE(outcome.ok()) << c.answer.status;
            EXPECT_EQ(outcome.error(), *c.failure) << c.answer.status;
        }
    }
    EXPECT_EQ(FeedbackFailure::offline().description(), "The computer seems to be offline.");
    EXPECT_EQ(FeedbackFailure::unavailable().description(), "The feedback service didn’t answer.");
}

TEST(FeedbackSenderTest, SendsThroughTheClientAndAnswersOnce) {
    FakeHttpClient client;
    client.answer("https://feedback.example.com/v1/reports", HttpAnswer{201, R"({"id":"abc"})"});
    int answers = 0;
    FeedbackSender::send(report(), "https://feedback.example.com/v1/reports", client,
                         [&answers](Result<std::string, FeedbackFailure> result) {
                             ++answers;
                             ASSERT_TRUE(result.ok());
                             EXPECT_EQ(result.value(), "abc");
                         });
    EXPECT_EQ(answers, 1);
    ASSERT_EQ(client.requests().size(), 1u);
    EXPECT_EQ(client.requests()[0].postBody, report().json());
}

}  // namespace feedback_report_test
}  // namespace nimbril::testing
