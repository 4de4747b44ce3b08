#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/platform/scheduler.h"
#include "app/sources/builtins/shortcuts/shortcuts_command.h"
#include "app/sources/builtins/shortcuts/shortcuts_state.h"
#include "app/sources/native_source.h"

namespace nimbril {

class ChildProcessLauncher;
class SourceContext;
class SystemDestinations;

// The shortcut cards: the person's shortcuts, listed through the shortcuts command and chosen by
// the "names" or "folder" option, each with a run button and, for ten minutes, how its last run
// ended; notices while loading, when listing failed, for names not found and for an empty list.
// Nothing is stored between runs. A run goes on after the source stops; its answer is dropped.
//
// Main thread only.
class ShortcutsSource final : public NativeSource {
public:
    using Lister = std::function<void(const std::optional<std::string>& folder, ShortcutsCommand::Listed done)>;
    using Runner = std::function<void(const ShortcutInfo& shortcut, ShortcutsCommand::Ran done)>;

    static const SourceDescriptor& descriptor();
    static SourceType type();
    // The stand-in for the shortcuts command, shipped beside `vesk`.
    static constexpr std::string_view kProgramName = "nimbril-shortcuts";
    // A listing this quick never shows the loading notice.
    static constexpr double kLoadingDelay = 0.6;
    // Focusing the panel lists again only this long after the last listing.
    static constexpr double kRefreshAfter = 300;

    // How the shortcuts are listed and run.
    struct Commands {
        Lister list;
        Runner run;
    };
    // Through the stand-in program in `helperFolder`, which is told the support folder.
    static Commands programCommands(ChildProcessLauncher& processes, Scheduler& scheduler,
                                    const std::filesystem::path& helperFolder,
                                    const std::filesystem::path& supportFolder);

    // The listing and running, the notices' waits, and the shortcuts' folder in the support
    // folder, which the card opens.
    struct Ports {
        Commands commands;
        Scheduler& scheduler;
        SystemDestinations& destinations;
        std::filesystem::path supportFolder;
    };

    ShortcutsSource(std::shared_ptr<SourceContext> context, Ports ports);
    ~ShortcutsSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferenceChanged(const std::string& name) override;

    const ShortcutsState& state() const { return m_state; }

private:
    void refreshList();
    void listed(Result<std::vector<ShortcutInfo>, ShortcutsFailure> result, const std::optional<std::string>& folder,
                const std::vector<std::string>& names);
    void run(const ShortcutInfo& shortcut);
    void finished(const ShortcutInfo& shortcut, double started, std::optional<std::string> failure);
    void emit(bool reorder);
    void openFolder();
    double now() const;

    std::shared_ptr<SourceContext> m_context;
    Ports m_ports;
    ShortcutsState m_state;
    std::vector<ShortcutInfo> m_shortcuts;
    std::optional<double> m_listedAt;
    // Each listing and run is known by a number; a cancelled one's answer finds its number gone.
    std::uint64_t m_nextCall = 1;
    std::uint64_t m_listing = 0;
    std::map<std::string, std::uint64_t> m_runs;
    std::optional<ScheduledTask> m_loadingNotice;
    std::optional<ScheduledTask> m_lingering;
    std::vector<std::string> m_shownKeys;
    // Handed weakly to answers that may come after the source is gone.
    std::shared_ptr<ShortcutsSource*> m_self;
};

}  // namespace nimbril
