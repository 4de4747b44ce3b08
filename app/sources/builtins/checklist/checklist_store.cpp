#include "app/sources/builtins/checklist/checklist_store.h"

#include <algorithm>
#include <limits>
#include <system_error>

#include <nlohmann/json.hpp>

#include "app/base/text_trim.h"
#include "app/model/text_cleaning.h"
#include "app/model/unicode_text.h"
#include "app/model/vesk_date.h"
#include "app/platform/files/atomic_file.h"
#include "app/platform/files/stored_json.h"
#include "app/platform/log.h"
#include "app/platform/random/secure_random.h"

namespace nimbril {
namespace {

constexpr std::string_view kCategory = "app.nimbril.mac.checklist";

// A tick time as the file keeps it: whole seconds in UTC, no fraction.
std::optional<double> readTime(const nlohmann::json& value) {
    if (!value.is_string()) return std::nullopt;
    const auto& text = value.get_ref<const std::string&>();
    if (text.find('.') != std::string::npos) return std::nullopt;
    return parseInternetDate(text);
}

}  // namespace

ChecklistStore::ChecklistStore(std::optional<std::filesystem::path> file, std::function<double()> now)
    : m_file(std::move(file)), m_now(std::move(now)) {
    if (!m_file) return;
    const auto text = readStoredFile(*m_file);
    if (text.ok() && !*text) return;
    const std::optional<Saved> saved = text.ok() ? decode(**text) : std::nullopt;
    if (!saved) {
        m_unreadable = true;
        logError(kCategory, "checklist.json unreadable (" +
                                (text.ok() ? std::string("no checklist") : text.error().reason) +
                                "); starting empty, and it is kept aside before the list is next saved");
        return;
    }
    m_items = std::move(saved->items);
    m_tickedAt = std::move(saved->tickedAt);
    // Ticked items from before tick times were kept count from now.
    for (const auto& item : m_items)
        if (item.isDone() && !m_tickedAt.count(item.id)) m_tickedAt[item.id] = m_now();
}

std::optional<std::string> ChecklistStore::cleaned(std::string_view title) {
    const std::string line = singleLine(std::string(title));
    const std::string_view trimmed = trimmedWhiteSpace(line);
    if (trimmed.empty()) return std::nullopt;
    return prefixCharacters(std::string(trimmed), kTitleLimit);
}

std::vector<ChecklistItem>::iterator ChecklistStore::find(std::string_view id) {
    return std::find_if(m_items.begin(), m_items.end(), [id](const ChecklistItem& item) { return item.id == id; });
}

std::optional<ChecklistItem> ChecklistStore::add(std::string_view title) {
    auto clean = cleaned(title);
    if (!clean) return std::nullopt;
    ChecklistItem item;
    item.id = makeUUID();
    item.title = std::move(*clean);
    m_items.push_back(item);
    save();
    return item;
}

void ChecklistStore::rename(std::string_view id, std::string_view title) {
    auto clean = cleaned(title);
    if (!clean) return;
    const auto item = find(id);
    if (item == m_items.end() || item->title == *clean) return;
    item->title = std::move(*clean);
    save();
}

void ChecklistStore::remove(std::string_view id) {
    const auto removed = std::erase_if(m_items, [id](const ChecklistItem& item) { return item.id == id; });
    if (removed > 0) save();
}

void ChecklistStore::move(std::string_view id, long long index) {
    const auto item = find(id);
    if (item == m_items.end()) return;
    ChecklistItem moving = std::move(*item);
    m_items.erase(item);
    const auto target = std::clamp<long long>(index, 0, static_cast<long long>(m_items.size()));
    m_items.insert(m_items.begin() + target, std::move(moving));
    save();
}

void ChecklistStore::setDone(std::string_view id, bool done) {
    const auto item = find(id);
    if (item == m_items.end() || item->isDone() == done) return;
    if (done) {
        item->done = true;
        m_tickedAt[item->id] = m_now();
    } else {
        item->done.reset();
        m_tickedAt.erase(item->id);
    }
    save();
}

ChecklistStore::Cleared ChecklistStore::clearDone() {
    Cleared cleared;
    for (std::size_t i = 0; i < m_items.size(); ++i)
        if (m_items[i].isDone()) cleared.emplace_back(i, m_items[i]);
    if (cleared.empty()) return cleared;
    std::erase_if(m_items, [](const ChecklistItem& item) { return item.isDone(); });
    save();
    return cleared;
}

void ChecklistStore::restore(const Cleared& cleared) {
    for (const auto& [index, item] : cleared) {
        if (find(item.id) != m_items.end()) continue;
        const std::size_t at = std::min(index, m_items.size());
        m_items.insert(m_items.begin() + static_cast<std::ptrdiff_t>(at), item);
        if (item.isDone() && !m_tickedAt.count(item.id)) m_tickedAt[item.id] = m_now();
    }
    save();
}

bool ChecklistStore::clearTicked(double cutoff) {
    std::vector<std::string> selected;
    for (const auto& item : m_items) {
        if (!item.isDone()) continue;
        const auto time = m_tickedAt.find(item.id);
        if (time != m_tickedAt.end() && time->second < cutoff) selected.push_back(item.id);
    }
    if (selected.empty()) return false;
    std::erase_if(m_items, [&](const ChecklistItem& item) {
        return std::find(selected.begin(), selected.end(), item.id) != selected.end();
    });
    save();
    return true;
}

std::optional<double> ChecklistStore::firstTicked() const {
    std::optional<double> first;
    for (const auto& item : m_items) {
        if (!item.isDone()) continue;
        const auto time = m_tickedAt.find(item.id);
        if (time != m_tickedAt.end() && (!first || time->second < *first)) first = time->second;
    }
    return first;
}

void ChecklistStore::save() {
    std::map<std::string, double> kept;
    for (const auto& item : m_items)
        if (const auto time = m_tickedAt.find(item.id); item.isDone() && time != m_tickedAt.end()) kept.insert(*time);
    m_tickedAt = std::move(kept);
    m_changes.deliver();
    if (!m_file) return;
    // A list that did not read is kept for the person rather than written over.
    if (m_unreadable) {
        if (const auto kept = setUnreadableAside(*m_file); !kept.ok()) {
            logError(kCategory, "Couldn\u2019t keep the unreadable checklist aside: " + kept.error());
            return;
        }
        m_unreadable = false;
    }
    std::error_code error;
    std::filesystem::create_directories(m_file->parent_path(), error);
    if (error) {
        logError(kCategory, "Couldn\u2019t save the checklist: " + error.message());
        return;
    }
    if (const auto written = writeFileAtomically(*m_file, encode({m_items, m_tickedAt})); !written.ok())
        logError(kCategory, "Couldn\u2019t save the checklist: " + written.error());
}

std::string ChecklistStore::encode(const Saved& saved) {
    nlohmann::json items = nlohmann::json::array();
    for (const auto& item : saved.items) {
        nlohmann::json object{{"id", item.id}, {"title", item.title}};
        if (item.done) object["done"] = *item.done;
        if (item.subtitle) object["subtitle"] = *item.subtitle;
        items.push_back(std::move(object));
    }
    nlohmann::json times = nlohmann::json::object();
    for (const auto& [id, time] : saved.tickedAt) times[id] = formatInternetDate(time);
    // nlohmann's objects keep their keys sorted.
    const nlohmann::json file{{"items", std::move(items)}, {"tickedAt", std::move(times)}};
    return file.dump(2, ' ', false, nlohmann::json::error_handler_t::replace) + "\n";
}

std::optional<ChecklistStore::Saved> ChecklistStore::decode(std::string_view text) {
    const auto parsed = parseStoredJSON(text);
    if (!parsed.ok() || !parsed->is_object()) return std::nullopt;
    const nlohmann::json& json = *parsed;
    const auto items = json.find("items");
    if (items == json.end() || !items->is_array()) return std::nullopt;
    Saved saved;
    for (const auto& entry : *items) {
        if (!entry.is_object()) return std::nullopt;
        const auto id = entry.find("id");
        const auto title = entry.find("title");
        if (id == entry.end() || !id->is_string() || title == entry.end() || !title->is_string()) return std::nullopt;
        ChecklistItem item;
        item.id = id->get<std::string>();
        item.title = title->get<std::string>();
        if (const auto done = entry.find("done"); done != entry.end()) {
            if (!done->is_boolean()) return std::nullopt;
            item.done = done->get<bool>();
        }
        if (const auto subtitle = entry.find("subtitle"); subtitle != entry.end()) {
            if (!subtitle->is_string()) return std::nullopt;
            item.subtitle = subtitle->get<std::string>();
        }
        saved.items.push_back(std::move(item));
    }
    if (const auto times = json.find("tickedAt"); times != json.end()) {
        if (!times->is_object()) return std::nullopt;
        for (const auto& [id, value] : times->items()) {
            const auto time = readTime(value);
            if (!time) return std::nullopt;
            saved.tickedAt[id] = *time;
        }
    }
    return saved;
}

}  // namespace nimbril
