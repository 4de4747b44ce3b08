#include "app/sources/builtins/shelf/shelf_source.h"

#include <algorithm>
#include <map>
#include <set>

#include "app/platform/background_work.h"
#include "app/platform/destinations/file_sharing.h"
#include "app/sources/builtin_descriptors.h"
#include "app/sources/builtins/shelf/shelf_path.h"
#include "app/sources/builtins/shelf/shelf_presenter.h"
#include "app/sources/source_context.h"
#include "app/sources/source_services.h"

namespace nimbril {
namespace {

// The lines of a "delivered" input that name a file.
std::vector<std::string> deliveredPaths(std::string_view input) {
    std::vector<std::string> paths;
    std::size_t start = 0;
    while (start <= input.size()) {
        const std::size_t end = std::min(input.find('\n', start), input.size());
        std::string_view line = input.substr(start, end - start);
        if (line.ends_with('\r')) line.remove_suffix(1);
        if (!line.empty()) paths.emplace_back(line);
        start = end + 1;
    }
    return paths;
}

}  // namespace

const SourceDescriptor& ShelfSource::descriptor() { return BuiltinDescriptors::shelf(); }

SourceType ShelfSource::type() {
    return {
        descriptor(),
        [](std::shared_ptr<SourceContext> context, const SourceServices& services,
           const SourceSupplies& supplies) -> std::unique_ptr<NativeSource> {
            ShelfStore& shelf = supplies.shelf;
            shelf.setBackground(&services.background.get());
            ShelfKeeper keeper(supplies.supportFolder / "Shelf");
            return std::make_unique<ShelfSource>(
                std::move(context), shelf, std::move(keeper),
                Ports{.scheduler = services.scheduler, .background = services.background, .sharing = services.sharing});
        }};
}

ShelfSource::ShelfSource(std::shared_ptr<SourceContext> context, ShelfStore& shelf, ShelfKeeper keeper, Ports ports)
    : m_context(std::move(context)),
      m_shelf(shelf),
      m_keeper(std::move(keeper)),
      m_ports(ports),
      m_expiry(ports.scheduler),
      m_undoExpiry(ports.scheduler) {}

ShelfSource::~ShelfSource() = default;

double ShelfSource::expiryWait(double seconds) { return std::max(seconds, kShortestExpiryWait); }

Retention ShelfSource::retention() const {
    const auto value = m_context->preference("keep");
    const auto* raw = value ? std::get_if<std::string>(&*value) : nullptr;
    return (raw ? retentionFrom(*raw) : std::nullopt).value_or(Retention::quit);
}

void ShelfSource::start() {
    m_isWatching = true;
    m_hasHeld = m_context->load<bool>("used").value_or(false);
    applyRetention(true);
    if (!m_isWatching) return;
    m_watch = m_shelf.observe([this] {
        if (!m_isWatching) return;
        saveKept();
        show();
    });
    saveKept();
    show();
}

void ShelfSource::stop() {
    m_isWatching = false;
    m_watch.cancel();
    m_undoExpiry.cancel();
    m_expiry.cancel();
    m_cleared.reset();
    m_shelf.setKeeper(std::nullopt);
}

void ShelfSource::applyRetention(bool restoring) {
    const Retention kept = retention();
    if (kept == Retention::quit) {
        m_shelf.setKeeper(std::nullopt);
        if (restoring) m_keeper.sweep(m_shelf.files());
        saveKept();
        return;
    }
    m_shelf.setKeeper(m_keeper);
    if (restoring) {
        KeptRecord record = m_keeper.load();
        m_record = record.state;
        m_kept = ShelfKeeper::current(record.entries, kept, m_context->clock().now());
        std::vector<std::string> paths;
        for (const Kept& entry : m_kept) paths.push_back(entry.path);
        // Copies found without a record are recorded anew, from now, by the save at the start:
        // the next start reads that record, whatever stood in the unreadable one's place.
        if (m_record != KeptRecord::State::read || !record.found.empty()) paths = std::move(record.found);
        m_shelf.restore(paths);
        sweep();
    }
    letGoOfExpired();
    m_shelf.keepAll();
}

void ShelfSource::saveKept() {
    std::vector<std::string> copies;
    if (retention() != Retention::quit)
        for (const auto& file : m_shelf.files())
            if (m_keeper.holds(file)) copies.push_back(standardShelfPath(file));
    std::map<std::string, double> addedAt;
    for (const Kept& entry : m_kept) addedAt.emplace(entry.path, entry.addedAt);
    const double now = m_context->clock().now();
    std::vector<Kept> record;
    bool anyNew = false;
    for (const auto& path : copies) {
        const auto found = addedAt.find(path);
        anyNew = anyNew || found == addedAt.end();
        record.push_back({path, found == addedAt.end() ? now : found->second});
    }
    if (record == m_kept) return;
    m_kept = std::move(record);
    // A failed write leaves the record as it was; the copies it names stay until one is written.
    if (m_record != KeptRecord::State::leftInPlace) (void)m_keeper.save(m_kept);
    // While an undo is possible the copies of the cleared files must stay.
    if (!m_cleared && !m_shelf.isCopying()) sweep();
    if (anyNew) letGoOfExpired();
}

void ShelfSource::letGoOfExpired() {
    m_expiry.cancel();
    const Retention kept = retention();
    if (kept == Retention::quit) return;
    const std::vector<Kept> held = ShelfKeeper::current(m_kept, kept, m_context->clock().now());
    std::set<std::string> heldPaths;
    for (const Kept& entry : held) heldPaths.insert(entry.path);
    const std::vector<Kept> before = m_kept;
    for (const Kept& entry : before)
        if (!heldPaths.contains(entry.path)) m_shelf.remove(entry.path);
    std::vector<Kept> remaining;
    for (const Kept& entry : m_kept)
        if (heldPaths.contains(entry.path)) remaining.push_back(entry);
    const auto next = ShelfKeeper::nextExpiry(remaining, kept);
    if (!next) return;
    m_expiry.schedule(expiryWait(*next - m_context->clock().now()), [this] { letGoOfExpired(); });
}

void ShelfSource::sweep() {
    // Without the record nothing says which copies the person still holds: all stay this run.
    if (m_record == KeptRecord::State::read) m_keeper.sweep(m_shelf.files());
}

void ShelfSource::clear() {
    m_cleared = m_shelf.files();
    m_undoExpiry.schedule(kUndoWindow, [this] {
        m_cleared.reset();
        if (!m_shelf.isCopying()) sweep();
        show();
    });
    m_shelf.setFiles({});
    show();
}

void ShelfSource::undo() {
    if (!m_cleared) return;
    const std::vector<std::string> files = std::move(*m_cleared);
    m_cleared.reset();
    m_undoExpiry.cancel();
    m_shelf.add(files);
    m_shelf.prune();
    show();
}

void ShelfSource::share(const std::vector<std::string>& files) {
    m_context->closeNotch();
    std::vector<std::filesystem::path> existing;
    for (const auto& file : files) {
        std::error_code error;
        if (std::filesystem::exists(file, error)) existing.emplace_back(file);
    }
    if (existing.empty() || !m_ports.sharing.isAvailable()) {
        m_ports.sharing.beep();
        return;
    }
    m_ports.sharing.send(existing);
}

void ShelfSource::perform(const std::string& actionID, const std::string&, const std::optional<std::string>& input) {
    if (actionID == "clear") {
        clear();
    } else if (actionID == "undo") {
        undo();
    } else if (actionID == "delivered") {
        if (!m_context->flag("letGo").value_or(false) || !input) return;
        for (const auto& path : deliveredPaths(*input)) m_shelf.remove(path);
    } else if (actionID.starts_with("remove:")) {
        m_shelf.remove(actionID.substr(7));
    } else if (actionID == "airdrop") {
        share(m_shelf.files());
    } else if (actionID.starts_with("airdrop:")) {
        share({actionID.substr(8)});
    }
}

void ShelfSource::demandChanged(SourceDemand demand) {
    if (demand == SourceDemand::Focused) m_shelf.prune();
}

void ShelfSource::preferenceChanged(const std::string&) { applyRetention(false); }

void ShelfSource::show() {
    if (!m_isWatching) return;
    const std::string key(ShelfPresenter::kCardKey);
    if (!m_shelf.files().empty()) {
        if (!m_hasHeld) {
            m_hasHeld = true;
            m_context->save(true, "used");
        }
        const std::vector<std::string> files = m_shelf.files();
        m_context->show(key, ShelfPresenter::vesk(files, m_ports.sharing.isAvailable(), sizeOf(files)));
    } else if (m_cleared) {
        m_context->show(key, ShelfPresenter::cleared(static_cast<std::int64_t>(m_cleared->size())));
    } else if (m_hasHeld) {
        m_context->remove(key);
    } else {
        m_context->show(key, ShelfPresenter::firstUse());
    }
}

std::optional<std::int64_t> ShelfSource::sizeOf(const std::vector<std::string>& files) {
    if (m_measured && m_measured->first == files) return m_measured->second;
    if (m_measuring == files) return std::nullopt;
    m_measuring = files;
    // A folder of many files takes long to count; the card shows its count meanwhile. A worker
    // that measures at once (a run without one) answers inside run(), and the size is used now.
    const auto asking = std::make_shared<bool>(true);
    m_ports.background.run([this, files, asking, life = std::weak_ptr<char>(m_life)]() -> BackgroundWork::FollowUp {
        const std::int64_t size = ShelfPresenter::measure(files);
        return [this, files, size, asking, life] {
            if (!life.expired()) measured(files, size, !*asking);
        };
    });
    *asking = false;
    if (m_measured && m_measured->first == files) return m_measured->second;
    return std::nullopt;
}

void ShelfSource::measured(const std::vector<std::string>& files, std::int64_t size, bool redraw) {
    if (m_measuring == files) m_measuring.reset();
    // The shelf changed meanwhile: its own measurement is on its way.
    if (files != m_shelf.files()) return;
    m_measured = std::make_pair(files, size);
    if (redraw) show();
}

}  // namespace nimbril
