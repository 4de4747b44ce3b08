#pragma once

#include "app/layout/layout_store.h"
#include "app/platform/archives/no_zip_unpacker.h"
#include "app/platform/background_work.h"
#include "app/platform/clock.h"
#include "app/platform/defaults/memory_defaults_store.h"
#include "app/platform/manual_scheduler.h"
#include "app/platform/network/fake_http_client.h"
#include "app/platform/pasteboard/pasteboard.h"
#include "app/render/components/link_opener.h"
#include "app/settings/pane_services.h"
#include "app/settings/settings_window_controller.h"
#include "app/settings/support/fixture_directories.h"
#include "app/settings/support/settings_gallery_fixtures.h"
#include "app/settings/support/settings_window_frame.h"
#include "app/settings/support/sound_previewing.h"
#include "app/system/app_settings_object.h"
#include "app/shell/agent_extension_placement.h"
#include "app/system/launch_at_login.h"
#include "tests/support/temp_folder.h"

namespace nimbril::testing {

// What a settings window reaches, over fakes and settings in memory: no extensions, agents that
// are not connected, a launch at login entry in a folder of its own and pages that open nowhere.
// A test changes the part it looks at before it shows a window.
struct SettingsWindowFixture {
    SettingsWindowFixture() {
        panes.commandLine = [this] {
            return CommandLinePanePresenter::Services{.endpointFile = folder.path() / "endpoint.json",
                                                      .web = web,
                                                      .pasteboard = pasteboard,
                                                      .scheduler = scheduler};
        };
        panes.about = [] { return AboutPanePresenter::Services{.version = "0.1.0"}; };
        panes.openLink = [this](const std::string& url) { pages.openURL(url); };
    }

    SettingsWindowController::Services services() {
        return {.settings = settings,
                .launchAtLogin = launchAtLogin,
                .soundPreview = soundPreview,
                .vesks = vesks,
                .panes = panes,
                .frames = frames};
    }
    // A window's contents over these, or over a test's own Vesks or other panes' services; its
    // "Arrange" does nothing and its closing is counted.
    SettingsWindowContents contents(SettingsSelection& selection) { return contents(selection, vesks, panes); }
    SettingsWindowContents contents(SettingsSelection& selection, const VesksPaneServices& shownVesks,
                                    const PaneServices& shownPanes) {
        SettingsWindowContents made{.selection = selection,
                                    .settings = settings,
                                    .launchAtLogin = launchAtLogin,
                                    .soundPreview = soundPreview,
                                    .vesks = shownVesks,
                                    .panes = shownPanes,
                                    .frames = frames};
        made.onArrange = [] {};
        made.onClose = [this] { ++closings; };
        return made;
    }

    TempFolder folder;
    MemoryDefaultsStore defaults;
    AppSettingsObject settings{defaults};
    LaunchAtLogin launchAtLogin{folder.path() / "autostart" / "nimbril.desktop", "/usr/bin/nimbril", false};
    struct CountingPreview final : SoundPreviewing {
        void playPreview() override { ++plays; }
        int plays = 0;
    } soundPreview;
    SettingsWindowFrameStore frames{defaults};
    ManualClock clock{1'000'000};
    ManualScheduler scheduler{clock};
    InlineBackgroundWork work;
    const NoZipUnpacker archives;
    RecordingLinkOpener pages;
    FakeHttpClient web;
    MemoryPasteboard pasteboard;
    FixtureExtensionDirectory extensions;
    VesksPaneServices vesks{.extensions = extensions,
                            .scheduler = scheduler,
                            .work = work,
                            .archives = archives,
                            .clock = clock,
                            .webPages = pages};
    FixtureAgentDirectory agents;
    FixtureAgentQuestionDirectory questions;
    LayoutStore layouts{std::nullopt, [] { return NotchLayout{}; }};
    AgentExtensionPlacement agentPlacement{layouts};
    PaneServices panes{.agents = agents, .questions = questions, .agentPlacement = agentPlacement, .clock = clock};
    int closings = 0;
};

}  // namespace nimbril::testing
