#include "app/shell/feedback_diagnostics.h"

#include <algorithm>

#include "app/base/text_trim.h"
#include "app/base/utf8.h"
#include "app/layout/layout_store.h"
#include "app/runtime/installed_extension.h"

namespace nimbril::FeedbackDiagnostics {
namespace {

std::string joined(const std::vector<std::string>& parts, std::string_view separator) {
    std::string result;
    for (std::size_t i = 0; i < parts.size(); ++i) {
        if (i) result += separator;
        result += parts[i];
    }
    return result;
}

void replaceAll(std::string& text, std::string_view what, std::string_view with) {
    if (what.empty()) return;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + with.size()))
        text.replace(at, what.size(), with);
}

// One os-release value: quotes around it removed and backslash escapes resolved.
std::string unquoted(std::string_view value) {
    if (value.size() >= 2 && (value.front() == '"' || value.front() == '\'') && value.back() == value.front())
        value = value.substr(1, value.size() - 2);
    std::string result;
    for (std::size_t i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) ++i;
        result += value[i];
    }
    return result;
}

std::optional<std::string> osReleaseValue(std::string_view text, std::string_view key) {
    std::size_t start = 0;
    while (start <= text.size()) {
        const std::size_t end = std::min(text.find('\n', start), text.size());
        const std::string_view line = text.substr(start, end - start);
        if (line.size() > key.size() && line.substr(0, key.size()) == key && line[key.size()] == '=') {
            std::string value = unquoted(line.substr(key.size() + 1));
            if (!value.empty()) return value;
        }
        start = end + 1;
    }
    return std::nullopt;
}

}  // namespace

std::string appVersion(std::string_view version, std::optional<std::string_view> build) {
    return std::string(version.empty() ? "?" : version) + " (" + std::string(build && !build->empty() ? *build : "?") +
           ")";
}

std::string extensionLine(const InstalledExtension& extension) {
    std::string line =
        extension.id() + " " + extension.manifest.version.value_or("?") + " " + (extension.isEnabled ? "on" : "off");
    if (extension.isDevelopment) line += ", linked";
    if (const auto* waiting = std::get_if<InstalledExtension::NeedsSetup>(&extension.status))
        line += ", needs " + joined(waiting->missing, ", ");
    else if (const auto* crashed = std::get_if<InstalledExtension::Crashed>(&extension.status))
        line += ", crashed: " + crashed->reason;
    return line;
}

Inputs inputs(const std::vector<InstalledExtension>& extensions, const LayoutStore* layouts) {
    Inputs result;
    if (layouts) {
        const auto placed = layouts->layout().placedKeys();
        result.placed.assign(placed.begin(), placed.end());
        std::sort(result.placed.begin(), result.placed.end());
        result.tools = layouts->layout().tools;
    }
    for (const InstalledExtension& extension : extensions) result.extensions.push_back(extensionLine(extension));
    return result;
}

std::string text(const Inputs& inputs, const std::vector<std::string>& log, const std::optional<std::string>& crash,
                 const std::string& home) {
    std::string system = inputs.system;
    replaceAll(system, "Version ", "");
    std::vector<std::string> lines{
        "Nimbril " + inputs.app,
        system,
        "Computer " + inputs.computer + ", " + (inputs.hasNotch ? "with a notch" : "no notch"),
        "Placed: " + (inputs.placed.empty() ? std::string("nothing") : joined(inputs.placed, ", ")),
        "Tray: " + (inputs.tools.empty() ? std::string("nothing") : joined(inputs.tools, ", ")),
        "Extensions: " + std::string(inputs.extensions.empty() ? "none" : ""),
    };
    for (const std::string& extension : inputs.extensions) lines.push_back("  " + extension);
    lines.push_back("");
    lines.push_back("Log, last 30 minutes:");
    if (log.empty()) lines.push_back("  (nothing)");
    for (const std::string& line : log) lines.push_back("  " + line);
    if (crash) {
        lines.push_back("");
        lines.push_back(*crash);
    }
    std::string result = joined(lines, "\n");
    // An empty or root home would match everywhere: the paths stay as they are then.
    if (!home.empty() && home != "/") replaceAll(result, home, "~");
    return result;
}

std::string systemName(std::string_view osRelease) {
    if (auto pretty = osReleaseValue(osRelease, "PRETTY_NAME")) return *pretty;
    if (auto name = osReleaseValue(osRelease, "NAME")) return *name;
    return "Linux";
}

std::string computerModel(std::optional<std::string_view> productName) {
    if (!productName) return "unknown";
    // The firmware's bytes up to the first zero, as UTF-8 with anything else replaced.
    const std::string repaired = withInvalidUtf8Replaced(productName->substr(0, productName->find('\0')));
    const std::string trimmed(trimmedWhiteSpace(repaired));
    return trimmed.empty() ? "unknown" : trimmed;
}

}  // namespace nimbril::FeedbackDiagnostics
