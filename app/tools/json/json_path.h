#pragma once

#include "app/base/result.h"
#include "app/tools/json/json_node.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril::JSONPath {

// One step of a path such as `$.users[0].name`: member names, quoted names, indices (negative
// ones from the end), wildcards and recursive descent by name. No slices, filters or unions.
struct Step {
    enum class Kind { key, index, descendants, wildcard };
    Kind kind = Kind::wildcard;
    std::string name;        // key and descendants ("*" descends to every member value)
    std::int64_t index = 0;  // index

    static Step key(std::string name) { return {Kind::key, std::move(name), 0}; }
    static Step at(std::int64_t index) { return {Kind::index, {}, index}; }
    static Step descendants(std::string name) { return {Kind::descendants, std::move(name), 0}; }
    static Step wildcard() { return {Kind::wildcard, {}, 0}; }

    friend bool operator==(const Step&, const Step&) = default;
};

struct SyntaxError {
    std::string message;

    friend bool operator==(const SyntaxError&, const SyntaxError&) = default;
};

// The steps of a path; "" and "$" have none.
Result<std::vector<Step>, SyntaxError> parse(std::string_view path);

// The nodes of `root` the path selects, in document order; none is a normal answer. The
// pointers are into `root`.
Result<std::vector<const JSONNode*>, SyntaxError> query(std::string_view path, const JSONNode& root);

}  // namespace nimbril::JSONPath
