#pragma once

#include <string>

namespace nimbril {

// How a tool refuses or fails: a complete sentence the tool's panel shows.
struct ToolError {
    enum class Kind { failed, unsupported };
    Kind kind = Kind::failed;
    std::string sentence;

    static ToolError failed(std::string sentence) { return {Kind::failed, std::move(sentence)}; }
    static ToolError unsupported() { return {Kind::unsupported, {}}; }

    std::string description() const { return kind == Kind::unsupported ? "This tool can’t do that." : sentence; }

    friend bool operator==(const ToolError&, const ToolError&) = default;
};

}  // namespace nimbril
