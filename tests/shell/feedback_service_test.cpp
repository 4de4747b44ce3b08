// Feedback reports sent by the real web client to a service on 127.0.0.1.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "app/platform/network/curl_http_client.h"
#include "app/shell/feedback_sender.h"
#include "tests/platform/loopback_http_server.h"
#include "tests/support/qt_event_loop.h"

namespace nimbril::testing {
namespace feedback_service_test {

class FeedbackService : public ::testing::Test {
protected:
    static void SetUpTestSuite() { ensureCoreApplication(); }

    Result<std::string, FeedbackFailure> send(const FeedbackReport& report, const std::string& url) {
        std::vector<Result<std::string, FeedbackFailure>> outcomes;
        FeedbackSender::send(report, url, client, [&outcomes](Result<std::string, FeedbackFailure> outcome) {
            outcomes.push_back(outcome);
        });
        EXPECT_TRUE(runEvents(30, [&] { return !outcomes.empty(); }));
        runEvents(0.05);
        EXPECT_EQ(outcomes.size(), 1u);
        return outcomes.empty() ? Result<std::string, FeedbackFailure>(FeedbackFailure::unavailable()) : outcomes[0];
    }

    LoopbackHttpServer server;
    CurlHttpClient client;
};

TEST_F(FeedbackService, TheServicesAnswersBecomeIdsOrFailures) {
    struct Case {
        LoopbackHttpServer::Reply reply;
        std::optional<std::string> id;
        std::optional<std::string> failure;
    };
    const Case cases[] = {
        {{201, {}, R"({"id":"r-42"})"}, "r-42", {}},
        {{200, {}, ""}, {}, "The feedback service didn’t answer."},
        {{400, {}, R"({"error":"no title"})"}, {}, "It couldn’t be sent: no title."},
        {{429, {}, "{}"}, {}, "Too many reports from this network just now. Try again in a minute."},
        {{500, {}, R"({"id":"x"})"}, {}, "The feedback service didn’t answer."},
    };
    const FeedbackReport report{FeedbackReport::Kind::idea, "Dark mode", "Please.", {}, {}, std::string("2.4 (118)")};
    for (const Case& c : cases) {
        server.route("/v1/reports", c.reply);
        const auto outcome = send(report, server.url("/v1/reports"));
        if (c.id) {
            ASSERT_TRUE(outcome.ok());
            EXPECT_EQ(outcome.value(), *c.id);
        } else {
            ASSERT_FALSE(outcome.ok());
            EXPECT_EQ(outcome.error().description(), *c.failure);
        }
    }
    const auto& received = server.received().back();
    EXPECT_EQ(received.method, "POST");
    EXPECT_EQ(received.header("User-Agent"), "Nimbril/2.4 (118)");
    EXPECT_EQ(nlohmann::json::parse(received.body),
              (nlohmann::json{{"kind", "idea"}, {"title", "Dark mode"}, {"body", "Please."}, {"app", "2.4 (118)"}}));
}

// The web client cannot tell a missing network from a service that refuses the connection.
TEST_F(FeedbackService, AServiceThatCannotBeReachedReadsAsOffline) {
    const std::string url = server.url("/v1/reports");
    const std::string closed = url.substr(0, url.rfind(':')) + ":1/v1/reports";
    const auto outcome = send(FeedbackReport{FeedbackReport::Kind::bug, "t", "b", {}, {}, {}}, closed);
    ASSERT_FALSE(outcome.ok());
    EXPECT_EQ(outcome.error(), FeedbackFailure::offline());
}

}  // namespace feedback_service_test
}  // namespace nimbril::testing
