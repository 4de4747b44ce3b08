#include <gtest/gtest.h>

#include "app/app/launch_arguments.h"
#include "app/app/refused_request.h"

namespace nimbril {
namespace launch_arguments_test {

using Arguments = std::vector<std::string>;

struct Case {
    Arguments arguments;
    // The links and files left to open; none when the command line is refused.
    std::optional<Arguments> opened;
    std::optional<std::string> unknown = std::nullopt;
    std::optional<std::string> platform = std::nullopt;
    std::optional<std::string> display = std::nullopt;
};

TEST(LaunchArguments, TheProgramsAndQtsOptionsPassAndEveryOtherOptionIsRefused) {
    const std::vector<Case> cases = {
        {{}, Arguments{}},
        {{"--demo", "--expanded", "--no-runtime", "--skip-onboarding"}, Arguments{}},
        {{"nimbril://toggle", "", "/tmp/a.nimbril", "notes.txt"},
         Arguments{"nimbril://toggle", "/tmp/a.nimbril", "notes.txt"}},
        // "--profile" takes what follows it, whatever it looks like; a trailing one is passed over.
        {{"--profile", "-v", "nimbril://toggle"}, Arguments{"nimbril://toggle"}},
        {{"--demo", "--profile"}, Arguments{}},
        // A render switch's values are its own, as the render reads them; one short of its values
        // (when the render is passed over) takes what there is.
        {{"--render-payloads", "cards.json"}, Arguments{}},
        {{"--render-payloads", "-x"}, Arguments{}},
        {{"--render-gallery", "out", "V1", "x.nimbril"}, Arguments{"x.nimbril"}},
        {{"--render-settings", "s", "-v"}, std::nullopt, "-v"},
        // Qt's own, with one dash or two, with their values.
        {{"-style", "fusion", "--qwindowtitle", "T", "-reverse", "-style=fusion", "--stylesheet=a.css"}, Arguments{}},
        {{"-platform", "offscreen", "-display", ":3", "nimbril://toggle"},
         Arguments{"nimbril://toggle"},
         std::nullopt,
         "offscreen",
         ":3"},
        {{"--display", ":4"}, Arguments{}, std::nullopt, std::nullopt, ":4"},
        {{"-qwindowgeometry", "100x100", "-geometry", "1x1", "-name", "n", "-title", "t", "-session", "s"},
         Arguments{}},
        // What a person mistypes.
        {{"-v"}, std::nullopt, "-v"},
        {{"-V"}, std::nullopt, "-V"},
        {{"--skip-onbaording"}, std::nullopt, "--skip-onbaording"},
        {{"--demo", "nimbril://toggle", "--Demo"}, std::nullopt, "--Demo"},
        {{"-demo"}, std::nullopt, "-demo"},
        {{"--"}, std::nullopt, "--"},
        {{"-"}, std::nullopt, "-"},
        {{"-platformx"}, std::nullopt, "-platformx"},
    };
    for (const Case& c : cases) {
        const auto read = readLaunchArguments(c.arguments);
        const std::string shown = ::testing::PrintToString(c.arguments);
        if (!c.opened) {
            ASSERT_FALSE(read.ok()) << shown;
            EXPECT_EQ(read.error().option, *c.unknown) << shown;
            continue;
        }
        ASSERT_TRUE(read.ok()) << shown << ": " << read.error().description();
        EXPECT_EQ(read.value().opened, *c.opened) << shown;
        EXPECT_EQ(read.value().platform, c.platform) << shown;
        EXPECT_EQ(read.value().display, c.display) << shown;
    }
    EXPECT_EQ(UnknownLaunchOption{"-v"}.description(), "nimbril: unknown option -v. See 'nimbril --help'.");
}

TEST(LaunchArguments, WhatTheApplicationDidNotTakeIsSaidInALineThatCannotSteerTheTerminal) {
    using Kind = InstanceRequest::Kind;
    EXPECT_EQ(refusedRequestLine({Kind::url, "nimbril://bogus"}, true),
              "Nimbril is already running and does not take the link nimbril://bogus (see 'nimbril --help').");
    EXPECT_EQ(refusedRequestLine({Kind::file, "/home/p/notes.txt"}, true),
              "Nimbril is already running and does not open /home/p/notes.txt: it opens .nimbril packages.");
    EXPECT_EQ(refusedRequestLine({Kind::file, "/home/p/Second.NIMBRIL"}, false),
              "Nimbril does not open /home/p/Second.NIMBRIL: it opens one package at a time.");
    EXPECT_EQ(refusedRequestLine({Kind::url, "nimbril://\x1b[2J"}, false),
              "Nimbril does not take the link nimbril://\\x1B[2J (see 'nimbril --help').");
    // A pane the window does not have: General opens, and the launch names the panes there are.
    EXPECT_EQ(refusedRequestLine({Kind::url, "nimbril://settings/commandline"}, false),
              "Nimbril has no settings pane commandline in nimbril://settings/commandline, so it opened General. Its "
              "panes are general, extensions (Vesks), agents, webhooks (Command Line), feedback and about.");
    EXPECT_EQ(refusedRequestLine({Kind::url, "nimbril://settings/%1b%5b2J"}, true),
              "Nimbril is already running and has no settings pane \\x1B[2J in nimbril://settings/%1b%5b2J, so it "
              "opened General. Its panes are general, extensions (Vesks), agents, webhooks (Command Line), feedback "
              "and about.");
}

}  // namespace launch_arguments_test
}  // namespace nimbril
