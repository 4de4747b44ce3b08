#include "app/app/launch_options.h"

#include <algorithm>

namespace nimbril {

LaunchOptions parseLaunchOptions(const std::vector<std::string>& arguments, bool hostsUnitTests) {
    LaunchOptions options;
    options.hostsUnitTests = hostsUnitTests;
    for (const std::string& argument : arguments) {
        if (argument == "--no-runtime") options.noRuntime = true;
        if (argument == "--expanded") options.expanded = true;
        if (argument == "--demo") options.demo = true;
        if (argument == "--skip-onboarding") options.skipOnboarding = true;
    }
    return options;
}

std::optional<LaunchQuestion> launchQuestion(const std::vector<std::string>& arguments) {
    const auto holds = [&arguments](std::string_view wanted) {
        return std::find(arguments.begin(), arguments.end(), wanted) != arguments.end();
    };
    if (holds("--help") || holds("-h")) return LaunchQuestion::help;
    if (holds("--version")) return LaunchQuestion::version;
    return std::nullopt;
}

std::string_view launchHelpText() {
    return "Nimbril keeps a live board of cards in a notch at the top of the screen.\n"
           "\n"
           "Usage:\n"
           "  nimbril [options] [nimbril://link | package.nimbril]\n"
           "  nimbril --render-gallery | --render-payloads | --render-onboarding | --render-settings ...\n"
           "\n"
           "Started while Nimbril already runs, it hands its link or package to the running copy\n"
           "and ends.\n"
           "\n"
           "Options:\n"
           "  --skip-onboarding   No first run; a layout not made yet starts as the starter layout.\n"
           "  --demo              Sample cards fill the notch and change on their own.\n"
           "  --expanded          The notch stays open for the whole run.\n"
           "  --no-runtime        No extension runs: only the local API is served.\n"
           "  --profile <name>    A separate copy: its own support folder, settings and secrets.\n"
           "  -h, --help          Print this help and exit.\n"
           "  --version           Print the version and exit.\n"
           "\n"
           "Pictures (drawn into PNG files, then it exits; a running Nimbril and its files are\n"
           "left alone):\n"
           "  --render-gallery [folder] [filter]\n"
           "      The gallery's scenes whose names hold the filter, into folder (\"gallery\").\n"
           "  --render-payloads <file> <folder> [source title] [colour]\n"
           "      The cards of a payload file in the ears, the open panel, a peek and alone.\n"
           "  --render-onboarding [folder] [wallpaper] [filter]\n"
           "      The first run's moments, into folder (\"onboarding-gallery\").\n"
           "  --render-settings [folder]\n"
           "      The settings window, light and dark, into folder (\"settings-gallery\").\n"
           "\n"
           "Links and packages:\n"
           "  nimbril://settings[/<pane>]   The settings; pane: general, extensions (Vesks),\n"
           "                                agents, webhooks (Command Line), feedback or about.\n"
           "  nimbril://onboarding          The first run, again.\n"
           "  nimbril://toggle              Opens or closes the notch.\n"
           "  <file>.nimbril                An extension package, reviewed before it installs.\n"
           "\n"
           "Qt's own options (-platform, -display, -style, -qwindowgeometry and the others) go to Qt.\n"
           "\n"
           "Environment:\n"
           "  NIMBRIL_SUPPORT_DIR      The support folder, used as it is (no profile folder in it).\n"
           "  NIMBRIL_PROFILE          The profile, when no --profile names one.\n"
           "  NIMBRIL_NODE             The Node.js (22 or later) for extensions, when the build has none.\n"
           "  NIMBRIL_RUNTIME_SCRIPT   The extensions' runtime script, when the build has none.\n"
           "  NIMBRIL_PROMO_DIR        The promo pack of the gallery's storyboard scenes.\n"
           "  NIMBRIL_CLAUDE_DIR, NIMBRIL_CODEX_DIR, NIMBRIL_CURSOR_DIR\n"
           "                           The coding agents' folders (~/.claude, ~/.codex, ~/.cursor).\n"
           "  DISPLAY                  The X display of the notch; without one, no notch.\n"
           "  XDG_DATA_HOME, XDG_CONFIG_HOME, XDG_CACHE_HOME\n"
           "                           Where the support folder, the settings and the caches go.\n"
           "\n"
           "Exit codes:\n"
           "  0    It ran until SIGTERM or Ctrl-C; pictures were drawn; or the running copy took\n"
           "       what this launch handed it.\n"
           "  1    The running copy did not take a link or file handed to it, or a payload file\n"
           "       could not be read.\n"
           "  64   An option that is neither one of these nor one of Qt's.\n";
}

std::string versionLine(std::string_view version, std::string_view build) {
    return "Nimbril " + std::string(version) + " (" + std::string(build) + ")\n";
}

}  // namespace nimbril
