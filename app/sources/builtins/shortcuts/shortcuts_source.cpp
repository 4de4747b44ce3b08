#include "app/sources/builtins/shortcuts/shortcuts_source.h"

#include <filesystem>

#include "app/base/text_trim.h"
#include "app/model/calendar.h"
#include "app/platform/destinations/system_destinations.h"
#include "app/platform/process/process_environment.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/shortcuts/shortcuts_presenter.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

std::optional<std::string> textOption(const SourceContext& context, std::string_view name) {
    const auto value = context.preference(name);
    const auto* text = value ? std::get_if<std::string>(&*value) : nullptr;
    if (!text) return std::nullopt;
    return *text;
}

}  // namespace

const SourceDescriptor& ShortcutsSource::descriptor() { return BuiltinDescriptors::shortcuts(); }

SourceType ShortcutsSource::type() {
    return sourceOver<ShortcutsSource>(
        descriptor(), [](const SourceServices& services, const SourceSupplies& supplies) {
            return Ports{.commands = programCommands(services.childProcesses, services.scheduler, supplies.helperFolder,
                                                     supplies.supportFolder),
                         .scheduler = services.scheduler,
                         .destinations = services.destinations,
                         .supportFolder = supplies.supportFolder};
        });
}

ShortcutsSource::Commands ShortcutsSource::programCommands(ChildProcessLauncher& processes, Scheduler& scheduler,
                                                           const std::filesystem::path& helperFolder,
                                                           const std::filesystem::path& supportFolder) {
    auto environment = currentProcessEnvironment();
    // The program finds the same folder as the application, whatever the profile.
    environment["NIMBRIL_SUPPORT_DIR"] = supportFolder.string();
    const auto command =
        std::make_shared<ShortcutsCommand>(processes, scheduler, helperFolder / kProgramName, std::move(environment));
    return {[command](const std::optional<std::string>& folder, ShortcutsCommand::Listed done) {
                command->list(folder, std::move(done));
            },
            [command](const ShortcutInfo& shortcut, ShortcutsCommand::Ran done) {
                command->run(shortcut, std::move(done));
            }};
}

ShortcutsSource::ShortcutsSource(std::shared_ptr<SourceContext> context, Ports ports)
    : m_context(std::move(context)), m_ports(std::move(ports)), m_self(std::make_shared<ShortcutsSource*>(this)) {}

ShortcutsSource::~ShortcutsSource() = default;

double ShortcutsSource::now() const { return m_context->clock().now(); }

void ShortcutsSource::start() {
    m_loadingNotice.emplace(m_ports.scheduler);
    m_lingering.emplace(m_ports.scheduler);
    refreshList();
}

void ShortcutsSource::stop() {
    m_listing = 0;
    m_runs.clear();
    if (m_loadingNotice) m_loadingNotice->cancel();
    if (m_lingering) m_lingering->cancel();
}

void ShortcutsSource::perform(const std::string& actionID, const std::string& veskID,
                              const std::optional<std::string>&) {
    if (actionID == "open-shortcuts") return openFolder();
    if (actionID == "retry") return refreshList();
    if (actionID != "run") return;
    for (const ShortcutInfo& shortcut : m_shortcuts) {
        if (cardID(m_context->source().id, ShortcutsPresenter::key(shortcut)) != veskID) continue;
        if (!m_state.running.contains(shortcut.name)) run(shortcut);
        return;
    }
}

void ShortcutsSource::demandChanged(SourceDemand demand) {
    if (demand == SourceDemand::Focused && m_listedAt && now() - *m_listedAt > kRefreshAfter) refreshList();
}

void ShortcutsSource::preferenceChanged(const std::string&) { refreshList(); }

void ShortcutsSource::refreshList() {
    std::optional<std::string> folder;
    if (const auto option = textOption(*m_context, "folder")) {
        folder = std::string(trimmedHorizontalSpace(*option));
        if (folder->empty()) folder.reset();
    }
    const std::vector<std::string> names = ShortcutsPresenter::names(textOption(*m_context, "names").value_or(""));
    const std::uint64_t call = m_nextCall++;
    m_listing = call;
    if (m_loadingNotice)
        m_loadingNotice->schedule(kLoadingDelay, [this] {
            if (std::holds_alternative<ShortcutsState::Loading>(m_state.listing)) emit(false);
        });
    m_ports.commands.list(folder, [self = std::weak_ptr<ShortcutsSource*>(m_self), call, folder,
                                   names](Result<std::vector<ShortcutInfo>, ShortcutsFailure> result) {
        const auto alive = self.lock();
        if (!alive || (*alive)->m_listing != call) return;
        ShortcutsSource& source = **alive;
        source.m_listing = 0;
        if (source.m_loadingNotice) source.m_loadingNotice->cancel();
        source.listed(std::move(result), folder, names);
    });
}

void ShortcutsSource::listed(Result<std::vector<ShortcutInfo>, ShortcutsFailure> result,
                             const std::optional<std::string>& folder, const std::vector<std::string>& names) {
    m_listedAt = now();
    m_state.folder = folder;
    if (!result.ok()) {
        m_state.listing = ShortcutsState::Failed{result.error().message};
    } else {
        const std::size_t limit = names.empty() && !folder ? 4 : 8;
        auto selection = ShortcutsPresenter::select(*result, names, limit);
        m_shortcuts = selection.chosen;
        m_state.missing = std::move(selection.missing);
        m_state.listing = ShortcutsState::Loaded{std::move(selection.chosen)};
    }
    emit(false);
}

void ShortcutsSource::run(const ShortcutInfo& shortcut) {
    const double started = now();
    m_state.running.insert(shortcut.name);
    emit(false);
    const std::uint64_t call = m_nextCall++;
    m_runs[shortcut.name] = call;
    m_ports.commands.run(shortcut, [self = std::weak_ptr<ShortcutsSource*>(m_self), call, shortcut,
                                    started](Result<void, ShortcutsFailure> result) {
        const auto alive = self.lock();
        if (!alive) return;
        ShortcutsSource& source = **alive;
        const auto found = source.m_runs.find(shortcut.name);
        if (found == source.m_runs.end() || found->second != call) return;
        source.finished(shortcut, started,
                        result.ok() ? std::nullopt : std::optional<std::string>(result.error().message));
    });
}

void ShortcutsSource::finished(const ShortcutInfo& shortcut, double started, std::optional<std::string> failure) {
    const double ended = now();
    m_runs.erase(shortcut.name);
    m_state.running.erase(shortcut.name);
    m_state.outcomes[shortcut.name] = ShortcutsState::Outcome{ended, ended - started, std::move(failure)};
    emit(false);
    if (!m_lingering) return;
    m_lingering->schedule(ShortcutsPresenter::kOutcomeShown, [this] {
        const double at = now();
        std::erase_if(m_state.outcomes,
                      [at](const auto& entry) { return !(at - entry.second.at < ShortcutsPresenter::kOutcomeShown); });
        emit(true);
    });
}

void ShortcutsSource::emit(bool reorder) {
    const Calendar calendar = Calendar::current();
    const auto cards = ShortcutsPresenter{calendar.timeZoneId(), {}}.vesks(m_state, now());
    std::vector<std::string> keys;
    for (const auto& card : cards) keys.push_back(card.first);
    if (keys != m_shownKeys || reorder) {
        m_context->removeAll();
        m_shownKeys = keys;
    }
    for (const auto& [key, card] : cards) m_context->show(key, card);
}

void ShortcutsSource::openFolder() {
    const std::filesystem::path folder = m_ports.supportFolder / "Shortcuts";
    std::error_code ignored;
    std::filesystem::create_directories(folder, ignored);
    m_ports.destinations.openFolder(folder);
}

}  // namespace nimbril
