#include <gtest/gtest.h>

#include "app/model/decoding_error.h"

namespace nimbril {
namespace decoding_error_test {

std::vector<PathKey> path(std::initializer_list<PathKey> keys) { return keys; }
PathKey k(const char* name) { return PathKey::key(name); }
PathKey at(std::size_t i) { return PathKey::position(i); }

TEST(DecodingError, PathRendering) {
    EXPECT_EQ(renderPath(path({k("actions"), at(2), k("label")})), "actions[2].label");
    EXPECT_EQ(renderPath(path({k("facts"), at(0), k("value"), k("type")})), "facts[0].value.type");
    EXPECT_EQ(renderPath(path({at(1), k("title")})), "[1].title");
    EXPECT_EQ(renderPath(path({k("data"), k("meters"), at(1), k("level")})), "data.meters[1].level");
    EXPECT_EQ(renderPath({}), "");
}

TEST(DecodingError, Sentences) {
    struct Case {
        DecodingError error;
        const char* sentence;
    } cases[] = {
        {DecodingError::wrongType(path({k("seq")}), ExpectedKind::Number), R"("seq" should be a number)"},
        {DecodingError::wrongType(path({k("quiet")}), ExpectedKind::Bool), R"("quiet" should be true or false)"},
        {DecodingError::wrongType(path({k("facts")}), ExpectedKind::List), R"("facts" should be a list)"},
        {DecodingError::wrongType(path({k("data")}), ExpectedKind::Object), R"("data" should be an object)"},
        {DecodingError::wrongType(path({k("id")}), ExpectedKind::Text), R"("id" should be text)"},
        {DecodingError::nullValue(path({k("title")}), ExpectedKind::Text), R"("title" is null)"},
        {DecodingError::missingKey(path({k("actions"), at(0), k("label")})), R"(missing "actions[0].label")"},
        {DecodingError::notAMember(path({k("state")}), "busy"), R"("state" can't be "busy")"},
        {DecodingError::invalidData(path({k("layout")}), "files is built-in only"),
         R"("layout": files is built-in only)"},
        {DecodingError::invalidData({}, "The data isn't valid JSON."), "The data isn't valid JSON."},
        {DecodingError::missingKey(path({k("title")})).insideList(1), R"(missing "[1].title")"},
    };
    for (const Case& c : cases) EXPECT_EQ(c.error.readable(), c.sentence);
}

}  // namespace decoding_error_test
}  // namespace nimbril
