#pragma once

#include <optional>
#include <string>
#include <vector>

#include "app/base/result.h"

namespace nimbril {

// What the arguments of a launch (without the program's name) hold besides the program's own
// switches: the links and files to open, and what Qt's own options say about the display.
struct LaunchArguments {
    // Everything that is no option, in order: "nimbril:" links, packages, other files.
    std::vector<std::string> opened;
    // The values of Qt's "-platform" and "-display" (xcb's) options, when given.
    std::optional<std::string> platform;
    std::optional<std::string> display;

    friend bool operator==(const LaunchArguments&, const LaunchArguments&) = default;
};

// An argument that looks like an option and is none of the program's or Qt's.
struct UnknownLaunchOption {
    std::string option;

    // "nimbril: unknown option <option>. See 'nimbril --help'."
    std::string description() const;
    friend bool operator==(const UnknownLaunchOption&, const UnknownLaunchOption&) = default;
};

// Reads a launch's arguments. The program's switches and their values are known: "--profile"
// takes the argument after it when there is one, a render switch the arguments after it up to
// its count of values, whatever they are (as the render reads them, so a render switch short of
// its values is passed over with them). Qt's own options (QGuiApplication's, QApplication's and
// the X11 platform's, with one dash or two, with their values) stay for Qt. An argument starting
// with "-" that is none of these is refused; every other one, but the empty one, is opened.
Result<LaunchArguments, UnknownLaunchOption> readLaunchArguments(const std::vector<std::string>& arguments);

}  // namespace nimbril
