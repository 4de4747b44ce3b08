#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "app/design/tone.h"
#include "app/tools/tool_input.h"
#include "app/tools/tool_pair.h"

namespace nimbril {

// One block of a tool's output, in the order the cases are listed.
struct ToolBlock {
    struct Status {
        std::string text;
        Tone tone = Tone::Neutral;
        friend bool operator==(const Status&, const Status&) = default;
    };
    struct Text {
        std::string text;
        friend bool operator==(const Text&, const Text&) = default;
    };
    // Language "text" reads as prose, "secret" as a concealed value.
    struct Code {
        std::string text;
        std::optional<std::string> language;
        friend bool operator==(const Code&, const Code&) = default;
    };
    struct Table {
        std::vector<ToolPair> rows;
        friend bool operator==(const Table&, const Table&) = default;
    };
    // A file address.
    struct Image {
        std::string url;
        friend bool operator==(const Image&, const Image&) = default;
    };
    using Files = ToolInput::Files;
    struct Color {
        std::string hex;
        friend bool operator==(const Color&, const Color&) = default;
    };
    struct Heading {
        std::string text;
        friend bool operator==(const Heading&, const Heading&) = default;
    };
    struct CodeTable {
        std::vector<ToolPair> rows;
        friend bool operator==(const CodeTable&, const CodeTable&) = default;
    };
    struct Marked {
        std::string text;
        std::vector<ToolRange> ranges;
        friend bool operator==(const Marked&, const Marked&) = default;
    };
    struct Headline {
        std::string text;
        std::optional<std::string> detail;
        friend bool operator==(const Headline&, const Headline&) = default;
    };
    struct Specimen {
        std::string foreground;
        std::string background;
        friend bool operator==(const Specimen&, const Specimen&) = default;
    };

    std::variant<Status, Text, Code, Table, Image, Files, Color, Heading, CodeTable, Marked, Headline, Specimen> value;

    static ToolBlock status(std::string text, Tone tone) { return {Status{std::move(text), tone}}; }

    template <typename T>
    const T* as() const {
        return std::get_if<T>(&value);
    }

    friend bool operator==(const ToolBlock&, const ToolBlock&) = default;
};

}  // namespace nimbril
