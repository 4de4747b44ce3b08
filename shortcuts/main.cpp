// nimbril-shortcuts: the shortcuts command on Linux. Shortcuts are the executable files of the
// Shortcuts folder in Nimbril's support folder.
//
//   nimbril-shortcuts list [--show-identifiers] [--folder-name <folder>]
//   nimbril-shortcuts run <identifier or name>
#include <fcntl.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "app/base/profile_name.h"
#include "app/base/support_folder.h"
#include "shortcuts/shortcut_folder.h"

namespace {

using namespace nimbril;

std::filesystem::path shortcutsRoot() {
    const auto& environment = SupportFolder::processEnvironment;
    if (auto folder = SupportFolder::overrideFolder(environment)) return *folder / "Shortcuts";
    const auto home = SupportFolder::homeFolder(environment).value_or("/");
    std::optional<std::string> profile;
    if (auto raw = SupportFolder::nonEmptyVariable(environment, SupportFolder::kProfileVariable)) {
        std::string cleaned = cleanedProfileName(*raw);
        if (!cleaned.empty()) profile = std::move(cleaned);
    }
    return SupportFolder::profileFolder(SupportFolder::defaultFolder(environment, home), profile) / "Shortcuts";
}

constexpr const char* kUsage =
    "Usage: nimbril-shortcuts list [--show-identifiers] [--folder-name <folder>]\n"
    "       nimbril-shortcuts run <identifier or name>\n";

constexpr const char* kHelp =
    "nimbril-shortcuts lists and runs the shortcuts of Nimbril's Shortcuts card: the\n"
    "executable files in the Shortcuts folder of Nimbril's support folder.\n"
    "\n"
    "  list                  One shortcut a line, by name.\n"
    "  --show-identifiers    With its identifier after the name.\n"
    "  --folder-name <name>  Only those in that sub-folder.\n"
    "  run <id or name>      Runs it, with no input and its output thrown away.\n"
    "  -h, --help            Print this help.\n"
    "\n"
    "Environment: NIMBRIL_SUPPORT_DIR and NIMBRIL_PROFILE choose the support folder,\n"
    "as for nimbril. Exits 0 when it worked, 1 otherwise; run exits as the shortcut does.\n";

int fail(const std::string& message) {
    std::cerr << "Error: " << message << '\n';
    return 1;
}

int list(const std::vector<std::string>& arguments) {
    bool identifiers = false;
    std::optional<std::string> folder;
    for (std::size_t at = 1; at < arguments.size(); ++at) {
        if (arguments[at] == "--show-identifiers") {
            identifiers = true;
        } else if (arguments[at] == "--folder-name" && at + 1 < arguments.size()) {
            folder = arguments[++at];
        } else {
            return fail("Unknown option “" + arguments[at] + "”.");
        }
    }
    const auto files = ShortcutFolder::list(shortcutsRoot(), folder);
    if (!files.ok()) return fail(files.error().description());
    for (const ShortcutFile& file : *files)
        std::cout << file.name << (identifiers ? " (" + file.identifier + ")" : std::string()) << '\n';
    return 0;
}

int run(const std::string& identifierOrName) {
    const auto file = ShortcutFolder::find(shortcutsRoot(), identifierOrName);
    if (!file) return fail("No shortcut named “" + identifierOrName + "”.");
    const int nothing = ::open("/dev/null", O_RDWR | O_CLOEXEC);
    if (nothing < 0 || ::dup2(nothing, STDIN_FILENO) < 0 || ::dup2(nothing, STDOUT_FILENO) < 0)
        return fail("“" + file->name + "” couldn’t start.");
    // The file runs directly, never through a shell; its standard error and exit are ours.
    const std::string program = file->path.string();
    char* argv[] = {const_cast<char*>(program.c_str()), nullptr};
    ::execv(program.c_str(), argv);
    return fail("“" + file->name + "” couldn’t start: " + std::strerror(errno) + ".");
}

}  // namespace

int main(int argc, char** argv) {
    const std::vector<std::string> arguments(argv + 1, argv + argc);
    if (arguments.size() == 1 && (arguments[0] == "-h" || arguments[0] == "--help")) {
        std::cout << kUsage << '\n' << kHelp;
        return std::cout.flush() ? 0 : 1;
    }
    if (!arguments.empty() && arguments[0] == "list") return list(arguments);
    // What follows "run" is always the shortcut, even when it begins with "-".
    if (arguments.size() == 2 && arguments[0] == "run") return run(arguments[1]);
    std::cerr << kUsage;
    return 1;
}
