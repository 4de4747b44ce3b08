#pragma once

#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "app/platform/scheduler.h"
#include "app/platform/subscription.h"
#include "app/sources/builtins/shelf/shelf_keeper.h"
#include "app/sources/builtins/shelf/shelf_store.h"
#include "app/sources/native_source.h"

namespace nimbril {

class BackgroundWork;
class FileSharing;
class SourceContext;

// The shelf card, "shelf": the files held on the shelf, cleared with a ten-second undo, taken off
// one by one or once dragged out, and kept past a quit as copies in `<support folder>/Shelf/`
// for as long as the "keep" option says. Main thread only.
class ShelfSource final : public NativeSource {
public:
    static constexpr double kUndoWindow = 10;
    static constexpr double kShortestExpiryWait = 60;

    static const SourceDescriptor& descriptor();
    static SourceType type();

    // The expiries' waits, the worker that measures the held files, and sending them nearby.
    struct Ports {
        Scheduler& scheduler;
        BackgroundWork& background;
        FileSharing& sharing;
    };

    ShelfSource(std::shared_ptr<SourceContext> context, ShelfStore& shelf, ShelfKeeper keeper, Ports ports);
    ~ShelfSource() override;

    void start() override;
    void stop() override;
    void perform(const std::string& actionID, const std::string& veskID,
                 const std::optional<std::string>& input) override;
    void demandChanged(SourceDemand demand) override;
    void preferenceChanged(const std::string& name) override;

    const std::vector<Kept>& kept() const { return m_kept; }
    // The wait for an expiry `seconds` away: never less than a minute.
    static double expiryWait(double seconds);

private:
    Retention retention() const;
    void applyRetention(bool restoring);
    void saveKept();
    void letGoOfExpired();
    // Deletes the copies the shelf no longer lists, unless this run's record could not be read.
    void sweep();
    void clear();
    void undo();
    void share(const std::vector<std::string>& files);
    void show();
    // The size of `files` when measured, else none, and the measuring begins off the main thread.
    std::optional<std::int64_t> sizeOf(const std::vector<std::string>& files);
    // A size that came inside the asking (a worker that measures at once) is only kept: the
    // card being drawn uses it.
    void measured(const std::vector<std::string>& files, std::int64_t size, bool redraw);

    std::shared_ptr<SourceContext> m_context;
    ShelfStore& m_shelf;
    ShelfKeeper m_keeper;
    Ports m_ports;
    std::vector<Kept> m_kept;
    // How this run's record read. Only a record that was read may let the sweep delete a copy;
    // one left in place is never written over.
    KeptRecord::State m_record = KeptRecord::State::read;
    ScheduledTask m_expiry;
    ScheduledTask m_undoExpiry;
    Subscription m_watch;
    bool m_isWatching = false;
    bool m_hasHeld = false;
    std::optional<std::vector<std::string>> m_cleared;
    // The last files measured with their size, and the files being measured now.
    std::optional<std::pair<std::vector<std::string>, std::int64_t>> m_measured;
    std::optional<std::vector<std::string>> m_measuring;
    // A measurement that comes back after the source is gone finds this expired.
    std::shared_ptr<char> m_life = std::make_shared<char>();
};

}  // namespace nimbril
