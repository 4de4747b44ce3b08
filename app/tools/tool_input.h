#pragma once

#include <string>
#include <variant>
#include <vector>

namespace nimbril {

// What a tool is handed when it opens: files (their addresses), a text, or nothing.
struct ToolInput {
    struct Files {
        std::vector<std::string> urls;
        friend bool operator==(const Files&, const Files&) = default;
    };
    struct Text {
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };

    std::variant<std::monostate, Files, Text> value;

    static ToolInput none() { return {}; }
    static ToolInput files(std::vector<std::string> urls) { return {Files{std::move(urls)}}; }
    static ToolInput text(std::string text) { return {Text{std::move(text)}}; }

    friend bool operator==(const ToolInput&, const ToolInput&) = default;
};

}  // namespace nimbril
