#include "app/app/launch_arguments.h"

#include <algorithm>
#include <array>
#include <string_view>

namespace nimbril {
namespace {

struct Switch {
    std::string_view name;
    // How many of the arguments after it are its values, at most.
    std::size_t values;
};

constexpr std::array kProgramSwitches = {
    Switch{"--expanded", 0},
    Switch{"--demo", 0},
    Switch{"--no-runtime", 0},
    Switch{"--skip-onboarding", 0},
    Switch{"-h", 0},
    Switch{"--help", 0},
    Switch{"--version", 0},
    Switch{"--profile", 1},
    Switch{"--render-gallery", 2},
    Switch{"--render-payloads", 4},
    Switch{"--render-onboarding", 3},
    Switch{"--render-settings", 1},
};

// Qt's own options as Qt 6 reads them, named with one dash (Qt takes two as one): the
// application's, the widgets', and the X11 platform's.
constexpr std::array kQtOptions = {
    Switch{"-platform", 1},      Switch{"-platformpluginpath", 1},
    Switch{"-platformtheme", 1}, Switch{"-plugin", 1},
    Switch{"-qmljsdebugger", 1}, Switch{"-qwindowgeometry", 1},
    Switch{"-qwindowicon", 1},   Switch{"-qwindowtitle", 1},
    Switch{"-session", 1},       Switch{"-style", 1},
    Switch{"-stylesheet", 1},    Switch{"-display", 1},
    Switch{"-geometry", 1},      Switch{"-title", 1},
    Switch{"-icon", 1},          Switch{"-name", 1},
    Switch{"-visual", 1},        Switch{"-reverse", 0},
    Switch{"-widgetcount", 0},   Switch{"-testability", 0},
    Switch{"-nograb", 0},        Switch{"-dograb", 0},
    Switch{"-qdevel", 0},        Switch{"-qdebug", 0},
};

// Qt's options that carry their value after "=".
constexpr std::array<std::string_view, 3> kQtAssignedOptions = {"-style=", "-stylesheet=", "-qmljsdebugger="};

template <std::size_t N>
const Switch* find(const std::array<Switch, N>& switches, std::string_view name) {
    const auto found =
        std::find_if(switches.begin(), switches.end(), [name](const Switch& known) { return known.name == name; });
    return found == switches.end() ? nullptr : &*found;
}

}  // namespace

std::string UnknownLaunchOption::description() const {
    return "nimbril: unknown option " + option + ". See 'nimbril --help'.";
}

Result<LaunchArguments, UnknownLaunchOption> readLaunchArguments(const std::vector<std::string>& arguments) {
    LaunchArguments read;
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string& argument = arguments[i];
        if (argument.empty()) continue;
        if (argument.front() != '-') {
            read.opened.push_back(argument);
            continue;
        }
        const auto valuesAfter = [&](std::size_t count) {
            const std::size_t taken = std::min(count, arguments.size() - i - 1);
            i += taken;
            return taken > 0 ? std::optional<std::string>(arguments[i - taken + 1]) : std::nullopt;
        };
        if (const Switch* own = find(kProgramSwitches, argument)) {
            valuesAfter(own->values);
            continue;
        }
        const std::string_view qtName = argument.starts_with("--") ? std::string_view(argument).substr(1) : argument;
        if (std::any_of(kQtAssignedOptions.begin(), kQtAssignedOptions.end(),
                        [qtName](std::string_view prefix) { return qtName.starts_with(prefix); }))
            continue;
        const Switch* qt = find(kQtOptions, qtName);
        if (!qt) return UnknownLaunchOption{argument};
        const std::optional<std::string> value = valuesAfter(qt->values);
        if (qtName == "-platform") read.platform = value;
        if (qtName == "-display") read.display = value;
    }
    return read;
}

}  // namespace nimbril
