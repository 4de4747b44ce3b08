#include "app/layout/layout_store.h"

#include "app/layout/notch_layout_json.h"
#include "app/layout/starter_setup.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/log.h"

#include <system_error>

namespace nimbril {
namespace {

constexpr std::string_view kLogCategory = "app.nimbril.mac.layout";

}  // namespace

LayoutStore::LayoutStore(std::optional<std::filesystem::path> file, const Fallback& fallback)
    : m_file(std::move(file)) {
    load(fallback);
}

std::filesystem::path LayoutStore::sideCopyPath(const std::filesystem::path& file) { return unreadableName(file); }

void LayoutStore::load(const Fallback& fallback) {
    if (!m_file) {
        m_layout = fallback();
        return;
    }
    const auto read = readStoredFile(*m_file);
    if (!read.ok() || !*read) m_layout = fallback();
    if (!read.ok()) {
        // Too large, not this user's to read, or no file at all (a FIFO, a folder): moved aside
        // whole, never read further and never written over.
        const auto moved = setUnreadableAside(*m_file);
        if (moved.ok() && *moved) {
            logError(kLogCategory, "layout.json unreadable (" + read.error().reason + "); kept as " +
                                       (*moved)->filename().string() + ", starting fresh");
        } else {
            m_keptInMemory = true;
            logError(kLogCategory, "layout.json unreadable (" + read.error().reason +
                                       ") and could not be moved aside (" +
                                       (moved.ok() ? "it is gone" : moved.error()) +
                                       "); starting fresh without saving the layout this run");
        }
        return;
    }
    if (!*read) return;
    const std::string& bytes = **read;
    LayoutDecoding decoding = decodeNotchLayout(std::string_view(bytes));
    if (decoding.ok()) {
        // The migrated layout reaches the file with the next accepted change.
        m_layout = decoding->replacingRetiredKeys();
        return;
    }
    // Keep what the person had before anything can write over it, beside any copy an earlier
    // start kept. The copy is made whole under a temporary name and only then takes the first
    // free name; where it cannot be made (a full disk), the file is the layout's only copy and
    // this run's changes stay in memory.
    m_layout = fallback();
    const auto copied = setUnreadableAside(*m_file, std::string_view(bytes));
    if (copied.ok()) {
        logError(kLogCategory, "layout.json unreadable (" + decoding.error().message + "); starting fresh");
        return;
    }
    m_keptInMemory = true;
    logError(kLogCategory, "layout.json unreadable (" + decoding.error().message + ") and could not be copied aside (" +
                               copied.error() + "); starting fresh without saving the layout this run");
}

void LayoutStore::setLayout(NotchLayout layout) {
    if (layout == m_layout) return;
    m_layout = std::move(layout);
    notify();
}

void LayoutStore::replace(NotchLayout layout) {
    if (layout == m_layout) return;
    m_layout = std::move(layout);
    notify();
    save();
}

void LayoutStore::save() const {
    if (!m_file || m_keptInMemory) return;
    std::error_code ec;
    std::filesystem::path folder = m_file->parent_path();
    if (!folder.empty()) {
        std::filesystem::create_directories(folder, ec);
        if (ec) {
            logError(kLogCategory,
                     "Couldn\u2019t save layout: Could not create the folder " + folder.string() + ": " + ec.message());
            return;
        }
    }
    auto text = encodeNotchLayoutText(m_layout);
    if (!text.ok()) {
        logError(kLogCategory, "Couldn\u2019t save layout: " + text.error().message);
        return;
    }
    if (auto written = writeFileAtomically(*m_file, *text); !written.ok())
        logError(kLogCategory, "Couldn\u2019t save layout: " + written.error());
}

void LayoutStore::notify() { m_observers.deliver(); }

NotchLayout initialLayout(bool onboardingPending) {
    if (!onboardingPending) return starterLayout(StarterSetup::Essentials);
    NotchLayout layout;
    layout.tools = {"tool.image", "tool.pdf", "tool.color", "tool.qr", "tool.json"};
    return layout;
}

}  // namespace nimbril
