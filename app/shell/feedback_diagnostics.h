#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace nimbril {

class LayoutStore;
struct InstalledExtension;

// The plain-text diagnostics a feedback report may carry: the application's version, the system
// and the computer, what is placed in the notch, the extensions and their states, the recent log
// and the latest crash. It only reads, and never names the person's home folder.
namespace FeedbackDiagnostics {

struct Inputs {
    std::string app;       // the version and build, "1.2.0 (118)"
    std::string system;    // the operating system's name and version
    std::string computer;  // the computer's model, or "unknown"
    bool hasNotch = false;
    std::vector<std::string> placed;  // layout keys, ascending
    std::vector<std::string> tools;   // the tool tray, in order
    std::vector<std::string> extensions;

    friend bool operator==(const Inputs&, const Inputs&) = default;
};

// "<version> (<build>)", each missing part "?".
std::string appVersion(std::string_view version, std::optional<std::string_view> build);

// "<id> <version or ?> on|off", then ", linked" and what its state adds.
std::string extensionLine(const InstalledExtension& extension);

// The layout's and the extensions' part of the inputs; the rest the caller fills in.
Inputs inputs(const std::vector<InstalledExtension>& extensions, const LayoutStore* layouts);

// The text, line by line; every occurrence of `home` becomes "~" (not when it is empty or "/").
std::string text(const Inputs& inputs, const std::vector<std::string>& log, const std::optional<std::string>& crash,
                 const std::string& home);

// The system's name from the text of os-release: PRETTY_NAME, else NAME, else "Linux".
std::string systemName(std::string_view osRelease);
// The computer's model from the DMI product name, else "unknown".
std::string computerModel(std::optional<std::string_view> productName);

}  // namespace FeedbackDiagnostics
}  // namespace nimbril
