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
    if (!arguments.empty() && arguments[0] == "list") return list(arguments);
    // What follows "run" is always the shortcut, even when it begins with "-".
    if (arguments.size() == 2 && arguments[0] == "run") return run(arguments[1]);
    std::cerr << "Usage: nimbril-shortcuts list [--show-identifiers] [--folder-name <folder>]\n"
                 "       nimbril-shortcuts run <identifier or name>\n";
    return 1;
}
