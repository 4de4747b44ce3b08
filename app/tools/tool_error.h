#pragma once

#include <string>

namespace nimbril {

// How a tool refuses or fails: a complete sentence the tool's panel shows. `cancelled` is the
// answer of a run that stopped because it was asked to; the session shows it as "Cancelled".
struct ToolError {
    enum class Kind { failed, unsupported, cancelled };
    Kind kind = Kind::failed;
    std::string sentence;

    static ToolError failed(std::string sentence) { return {Kind::failed, std::move(sentence)}; }
    static ToolError unsupported() { return {Kind::unsupported, {}}; }
    static ToolError cancelled() { return {Kind::cancelled, {}}; }
    // A copy asked for over a desktop without a clipboard.
    static ToolError noClipboard() { return failed("The clipboard can’t be reached, so nothing was copied."); }

    std::string description() const {
        switch (kind) {
            case Kind::unsupported:
                return "This tool can’t do that.";
            case Kind::cancelled:
                return "Cancelled";
            case Kind::failed:
                break;
        }
        return sentence;
    }

    friend bool operator==(const ToolError&, const ToolError&) = default;
};

}  // namespace nimbril
