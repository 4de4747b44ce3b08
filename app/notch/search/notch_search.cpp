#include "app/notch/search/notch_search.h"

#include "app/base/file_url.h"
#include "app/base/text_trim.h"
#include "app/layout/layout_store.h"
#include "app/model/checklist_content.h"
#include "app/model/clips_content.h"
#include "app/model/files_content.h"
#include "app/model/list_content.h"
#include "app/model/note_content.h"
#include "app/model/unicode_text.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/notch/quick_add/quick_add.h"
#include "app/notch/search/search_match.h"
#include "app/notch/search/search_result_ids.h"
#include "app/tools/tool_registry.h"

#include <algorithm>
#include <filesystem>
#include <unordered_map>
#include <unordered_set>

namespace nimbril {
namespace {

using Texts = std::vector<std::string>;
using Section = SearchResult::Section;

constexpr std::size_t kLinesPerNote = 3;
constexpr std::size_t kClipsPerCard = 3;
constexpr std::size_t kPerSectionAlone = 6;
constexpr std::size_t kPerSection = 3;
constexpr std::string_view kDot = " \u00b7 ";

using Table = std::unordered_map<std::string, std::string>;

// Other words a tool is known by, as labels, keyed by its lower-cased title.
const Table& toolAliases() {
    static const Table table = {
        {"image", "img pic"}, {"qr code", "qr"}, {"timestamp", "ts"}, {"password", "pw"}, {"encode", "b64"},
    };
    return table;
}

// Words that describe a tool, as other text, keyed by its lower-cased title.
const Table& toolSynonyms() {
    static const Table table = {
        {"image", "photo picture"}, {"color", "colour"},  {"timestamp", "unix epoch date"},
        {"video", "gif movie"},     {"units", "convert"}, {"encode", "base64 url"},
        {"jwt", "token"},
    };
    return table;
}

std::string lookUp(const Table& table, const std::string& key) {
    const auto found = table.find(key);
    return found == table.end() ? std::string() : found->second;
}

std::string cardIcon(const Vesk& vesk) {
    if (vesk.payload.icon) return *vesk.payload.icon;
    if (vesk.source.icon) return *vesk.source.icon;
    return "circle.fill";
}

std::string withDetail(const std::string& text, const std::optional<std::string>& detail) {
    return detail ? text + std::string(kDot) + *detail : text;
}

// What a listed file is called: its local path when it is a file address, else the text given.
std::filesystem::path filePath(const std::string& address) {
    if (auto local = localPathOf(address)) return *local;
    return std::filesystem::path(address);
}

std::string extensionWithoutDot(const std::filesystem::path& path) {
    std::string extension = path.extension().string();
    if (!extension.empty() && extension.front() == '.') extension.erase(0, 1);
    return extension;
}

// Collects the scored candidates in the order they are made.
class Gathering {
public:
    explicit Gathering(std::string_view query) : m_query(query), m_prepared(query) {}

    std::vector<SearchResult> results;

    // Makes the result only for a match: most candidates are not one.
    template <typename Make>
    void scored(const Texts& names, const Texts& labels, const Texts& others, Make&& make) {
        const std::optional<int> score = SearchMatch::score(m_prepared, names, labels, others);
        if (!score) return;
        SearchResult result = make();
        result.score = *score;
        results.push_back(std::move(result));
    }

    void card(const VeskPtr& vesk) {
        const VeskPayload& payload = vesk->payload;
        const VeskSource& source = vesk->source;
        const bool titledAsSource = payload.title == source.title;
        scored({payload.title, source.title}, {}, {payload.subtitle.value_or("")}, [&] {
            return SearchResult{SearchResultID::vesk(payload.id),
                                Section::vesks,
                                SearchResult::OfVesk{vesk},
                                payload.title,
                                titledAsSource ? payload.subtitle : std::optional<std::string>(source.title),
                                cardIcon(*vesk)};
        });
        inside(vesk);
        for (const VeskAction& action : payload.actions) {
            if (action.role == VeskAction::Role::Destructive || action.confirm == true) continue;
            scored({action.label}, {source.title}, {payload.title}, [&] {
                return SearchResult{SearchResultID::action(payload.id, action),
                                    Section::actions,
                                    SearchResult::Action{vesk, action},
                                    source.title + ": " + action.label,
                                    titledAsSource ? std::nullopt : std::optional<std::string>(payload.title),
                                    action.icon.value_or(cardIcon(*vesk))};
            });
        }
    }

    void inside(const VeskPtr& vesk) {
        const VeskPayload& payload = vesk->payload;
        const std::string& sourceTitle = vesk->source.title;
        if (const auto* list = payload.content.as<ListContent>()) {
            for (const ListItem& item : list->items)
                scored({item.title}, {}, {item.subtitle.value_or(""), sourceTitle}, [&] {
                    return SearchResult{SearchResultID::item(payload.id, item.id),
                                        Section::items,
                                        SearchResult::Item{vesk, item},
                                        item.title,
                                        withDetail(sourceTitle, item.subtitle),
                                        item.icon.value_or(cardIcon(*vesk))};
                });
        } else if (const auto* checklist = payload.content.as<ChecklistContent>()) {
            for (const ChecklistItem& task : checklist->shown(vesk->pressed).items)
                scored({task.title}, {}, {task.subtitle.value_or(""), payload.title}, [&] {
                    return SearchResult{SearchResultID::task(payload.id, task.id),
                                        Section::items,
                                        SearchResult::Task{vesk, task},
                                        task.title,
                                        withDetail(payload.title, task.subtitle),
                                        task.isDone() ? "checkmark.circle" : "circle"};
                });
        } else if (const auto* note = payload.content.as<NoteContent>()) {
            const std::vector<std::string> lines = note->lines();
            std::size_t found = 0;
            for (std::size_t i = 0; i < lines.size() && found < kLinesPerNote; ++i) {
                const std::size_t before = results.size();
                scored({lines[i]}, {}, {}, [&] {
                    return SearchResult{SearchResultID::line(payload.id, i),
                                        Section::items,
                                        SearchResult::Line{vesk, lines[i]},
                                        lines[i],
                                        payload.title,
                                        cardIcon(*vesk)};
                });
                found += results.size() - before;
            }
        } else if (const auto* files = payload.content.as<FilesContent>()) {
            for (const std::string& address : files->files) {
                const std::filesystem::path path = filePath(address);
                scored({path.stem().string()}, {}, {extensionWithoutDot(path)}, [&] {
                    return SearchResult{SearchResultID::file(payload.id, path.string()),
                                        Section::items,
                                        SearchResult::File{vesk, address},
                                        path.filename().string(),
                                        sourceTitle,
                                        "doc"};
                });
            }
        } else if (const auto* clips = payload.content.as<ClipsContent>()) {
            std::vector<ClipItem> matching = clips->matching(m_query);
            if (matching.size() > kClipsPerCard) matching.resize(kClipsPerCard);
            for (ClipItem& clip : matching) {
                const char* icon = clip.kind == ClipItem::Kind::Link    ? "link"
                                   : clip.kind == ClipItem::Kind::Image ? "photo"
                                                                        : "doc.on.clipboard";
                SearchResult result{SearchResultID::clip(payload.id, clip.id),
                                    Section::items,
                                    SearchResult::Clip{vesk, clip},
                                    clip.preview,
                                    withDetail(sourceTitle, clip.app),
                                    icon};
                result.score = 1;
                results.push_back(std::move(result));
            }
        }
    }

    void tool(const ToolDescriptor& tool) {
        const std::string key = lowercased(tool.title);
        scored({tool.title}, {lookUp(toolAliases(), key)},
               {tool.summary, std::string(displayName(tool.category)), lookUp(toolSynonyms(), key)}, [&] {
                   return SearchResult{SearchResultID::tool(tool.id),
                                       Section::tools,
                                       SearchResult::Tool{tool},
                                       tool.title,
                                       tool.summary.empty() ? std::nullopt : std::optional<std::string>(tool.summary),
                                       tool.icon};
               });
    }

    void entry(const CatalogEntry& entry) {
        scored({entry.title}, {std::string(title(entry.group()))}, {entry.summary, entry.needs().value_or("")}, [&] {
            return SearchResult{SearchResultID::add(entry.id),
                                Section::add,
                                SearchResult::Add{entry},
                                entry.title,
                                entry.summary.empty() ? std::nullopt : std::optional<std::string>(entry.summary),
                                entry.icon};
        });
    }

    void listing(const DirectoryListing& listing) {
        scored({listing.title}, listing.categories.value_or(Texts{}),
               {listing.description.value_or(""), listing.author, listing.owner()}, [&] {
                   return SearchResult{SearchResultID::directory(listing.id),
                                       Section::directory,
                                       SearchResult::Directory{listing},
                                       listing.title,
                                       listing.byline(),
                                       listing.icon.value_or("puzzlepiece.extension")};
               });
    }

private:
    std::string_view m_query;
    const SearchMatch::PreparedQuery m_prepared;  // read once for every candidate
};

std::vector<SearchResult> candidates(std::string_view query, const NotchData& data, const NotchDirectory& directory) {
    Gathering gathering(query);
    gathering.results.reserve(64);
    for (const VeskPtr& vesk : data.arrangement().panelVesks())
        if (vesk) gathering.card(vesk);
    for (const ToolDescriptor& tool : data.tools().descriptors()) gathering.tool(tool);
    const std::unordered_set<std::string> placed = data.layouts().layout().placedKeys();
    for (const CatalogEntry& entry : data.catalog()) {
        if (entry.kind == CatalogEntry::Kind::tool || placed.contains(entry.id)) continue;
        gathering.entry(entry);
    }
    for (const DirectoryListing& listing : directory.listings()) gathering.listing(listing);
    return std::move(gathering.results);
}

// Every card a line can go to offers to take the query, below every match.
void appendCaptures(std::string_view query, const NotchData& data, std::vector<SearchResult>& results) {
    for (const VeskPtr& vesk : QuickAdd::targets(data.store().vesks(), data.layouts().layout())) {
        const bool note = vesk->payload.content.as<NoteContent>() != nullptr;
        results.push_back({SearchResultID::capture(vesk->payload.id), Section::capture, SearchResult::Capture{vesk},
                           "Add \u201c" + std::string(query) + "\u201d", "to " + vesk->payload.title,
                           note ? "square.and.pencil" : "plus.circle", 0});
    }
}

}  // namespace

SearchResults NotchSearch::results(std::string_view query, const NotchData& data, const NotchDirectory& directory) {
    const std::string_view trimmed = trimmedHorizontalSpace(query);
    if (trimmed.empty()) return {};
    std::vector<SearchResult> all = candidates(trimmed, data, directory);
    appendCaptures(trimmed, data, all);
    if (all.empty()) return {};
    // The order is worked out on positions, and only the results shown are moved: a search that
    // matches hundreds of things shows a handful.
    std::vector<std::size_t> order(all.size());
    for (std::size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::stable_sort(order.begin(), order.end(), [&all](std::size_t a, std::size_t b) {
        if (all[a].score != all[b].score) return all[a].score > all[b].score;
        return all[a].section < all[b].section;
    });
    std::vector<std::pair<Section, std::vector<std::size_t>>> picked;
    for (int raw = 0; raw < SearchResult::kSectionCount; ++raw) {
        const Section section = *SearchResult::sectionOf(raw);
        std::vector<std::size_t> members;
        for (std::size_t k = 1; k < order.size(); ++k)
            if (all[order[k]].section == section) members.push_back(order[k]);
        if (!members.empty()) picked.emplace_back(section, std::move(members));
    }
    const std::size_t limit = picked.size() == 1 ? kPerSectionAlone : kPerSection;
    SearchResults results;
    results.topHit = std::move(all[order.front()]);
    for (auto& [section, members] : picked) {
        SearchResults::Section shown{section, {}};
        for (std::size_t k = 0; k < members.size() && k < limit; ++k)
            shown.results.push_back(std::move(all[members[k]]));
        results.sections.push_back(std::move(shown));
    }
    return results;
}

}  // namespace nimbril
