#include "tests/platform/http_answer_wait.h"

#include "tests/support/qt_event_loop.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace nimbril::testing {

HttpAnswer fetchOne(HttpClient& client, HttpRequest request) {
    std::vector<HttpAnswer> answers;
    client.get(std::move(request), [&answers](HttpAnswer answer) { answers.push_back(std::move(answer)); });
    EXPECT_TRUE(runEvents(30, [&] { return !answers.empty(); }));
    runEvents(0.05);
    EXPECT_EQ(answers.size(), 1u);
    return answers.empty() ? HttpAnswer{} : answers.front();
}

}  // namespace nimbril::testing
