#pragma once

#include "app/base/result.h"
#include "app/tools/json/json_node.h"
#include "app/tools/json/json_syntax_error.h"

#include <cstddef>
#include <string>
#include <string_view>

namespace nimbril {

// A strict reader of one JSON document over UTF-8 bytes. It refuses everything outside the JSON
// grammar and names the usual slips (comments, other quotes, trailing commas, NaN, True, …) in
// plain words at their line and column. Nesting is limited to 100 levels, checked before going
// deeper, so no text can exhaust the stack.
class JSONParser {
public:
    static constexpr int kMaximumDepth = 100;

    explicit JSONParser(std::string_view text);

    // One value with optional whitespace around it; a leading byte-order mark is skipped.
    Result<JSONNode, JSONSyntaxError> parseDocument();

private:
    struct Failure {
        std::string message;
        std::size_t position;
    };
    template <typename T>
    using Step = Result<T, Failure>;

    Step<JSONNode> parseValue();
    Step<JSONNode> parseObject();
    Step<JSONNode> parseArray();
    Step<std::string> parseString();
    Step<JSONNode> parseNumber();
    Result<void, Failure> parseEscape(std::string& into);
    Step<char32_t> readHex4(std::size_t escapeStart);
    Step<JSONNode> expectLiteral(std::string_view literal, JSONNode value);
    std::string_view readWord(std::size_t at) const;
    bool isCurlyQuote(std::size_t at) const;
    std::string describe(std::size_t at) const;
    Result<void, Failure> enter(std::size_t at);
    void skipWhitespace();
    bool atEnd() const { return m_position >= m_bytes.size(); }
    JSONSyntaxError error(const Failure& failure) const;

    std::string_view m_bytes;
    std::size_t m_position = 0;
    int m_depth = 0;
};

}  // namespace nimbril
