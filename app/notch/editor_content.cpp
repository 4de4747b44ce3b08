#include "app/notch/editor_content.h"

#include "app/layout/layout_enums.h"
#include "app/notch/arrangement_values.h"
#include "app/notch/ear_chip_look_value.h"
#include "app/notch/edit/editor_chip_look.h"
#include "app/notch/edit/editor_dock_rules.h"
#include "app/notch/edit/editor_inspector_rules.h"
#include "app/notch/edit/editor_panel_lines.h"
#include "app/notch/edit/editor_tray_fit.h"
#include "app/notch/edit/inspector_controls.h"
#include "app/notch/editor_panel_values.h"
#include "app/notch/layout_editor_model.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_ports.h"
#include "app/render/components/vesk_value.h"
#include "app/tools/tool_registry.h"

#include <algorithm>

namespace nimbril {

namespace {

QString q(const std::string& text) { return QString::fromStdString(text); }

QVariantList segments(const std::vector<SegmentOption>& options) {
    QVariantList list;
    for (const SegmentOption& option : options)
        list.push_back(QVariantMap{{"value", q(option.value)}, {"label", q(option.label)}});
    return list;
}

QVariantList swatches() {
    QVariantList list;
    for (const Swatch& swatch : tintSwatches())
        list.push_back(QVariantMap{{"tint", swatch.tint ? q(std::string(name(*swatch.tint))) : QString()},
                                   {"label", q(swatch.label)},
                                   {"symbol", q(swatch.symbol)}});
    return list;
}

}  // namespace

EditorContent::EditorContent(LayoutEditorModel& editor, NotchData& data, NotchDirectory& directory,
                             Scheduler& scheduler, Ports ports, QObject* parent)
    : QObject(parent),
      m_editor(editor),
      m_data(data),
      m_directory(directory),
      m_scheduler(scheduler),
      m_ports(std::move(ports)) {
    m_storeObserver = m_data.store().observe([this](const VeskStore::Change& change) {
        if (change.property == VeskStore::Property::vesks) refresh();
    });
    m_registry = m_data.tools().subscribe([this] { refresh(); });
    for (auto signal :
         {&LayoutEditorModel::draftChanged, &LayoutEditorModel::selectionChanged, &LayoutEditorModel::queryChanged})
        connect(&m_editor, signal, this, &EditorContent::refresh);
    connect(&m_editor, &LayoutEditorModel::searchRequested, this, &EditorContent::searchRequested);
    refresh();
}

EditorContent::~EditorContent() { release(); }

void EditorContent::release() {
    m_storeObserver.cancel();
    m_registry.cancel();
    m_life.reset();
}

QString EditorContent::addQuery() const { return q(m_editor.editor().addQuery); }

void EditorContent::setAddQuery(const QString& query) {
    if (query == addQuery()) return;
    m_editor.editor().addQuery = query.toStdString();
    m_editor.changed();
}

void EditorContent::refresh() {
    if (!m_life) return;
    m_panelLines = computePanel();
    m_trayWords = computeTray();
    computeDock();
    m_inspector = computeInspector();
    m_earChips = computeEarChips();
    emit changed();
}

void EditorContent::searchRequested() {
    if (!m_life) return;
    emit focusSearch();
    // Characters typed while the field opens gather in the editor and land together.
    m_scheduler.schedule(kSearchDelay, [this, life = std::weak_ptr<char>(m_life)] {
        if (life.expired()) return;
        LayoutEditor& editor = m_editor.editor();
        editor.addQuery += std::exchange(editor.pendingSearch, {});
        m_editor.changed();
    });
}

QVariantList EditorContent::computePanel() {
    const NotchLayout& draft = m_editor.editor().draft;
    const Arrangement arrangement(
        draft, m_data.store().vesks(), m_data.needsSetup(),
        [this](const std::string& key) { return m_data.describe(key); }, NotchData::kMaxChipsPerEar);
    const auto lines = editorPanelLines(draft, arrangement);
    m_panelCompact = editorPanelIsCompact(lines);
    QVariantList result;
    for (std::size_t n = 0; n < lines.size(); ++n) {
        QVariantList pieces;
        for (const EditorPanelPiece& piece : lines[n].pieces) {
            const auto entry = m_data.entry(piece.item.key);
            const auto look = draft.appearance.find(piece.item.key);
            const auto standsFor = piece.standsFor();
            pieces.push_back(QVariant::fromValue(EditorPieceValue{
                .id = q(piece.id()),
                .key = q(piece.key),
                .index = static_cast<int>(piece.index),
                .isFirst = piece.isFirst,
                .standsFor = standsFor ? q(standsFor->key) : QString(),
                .size = int(piece.item.size),
                .hasVesk = piece.vesk != nullptr,
                .vesk = VeskValue(piece.vesk),
                .tint = look != draft.appearance.end() && look->second.tint ? q(std::string(name(*look->second.tint)))
                                                                            : QString(),
                .symbol = q(entry ? entry->icon : std::string("circle.dashed")),
                .title = q(entry ? entry->title : piece.item.key),
                .caption = q(placeholderCaption(entry.has_value(), entry && entry->needsSetup,
                                                entry ? entry->summary : std::string())),
                .minimumHeight = placeholderMinimumHeight(piece.item.size),
            }));
        }
        result.push_back(QVariant::fromValue(
            EditorPanelLineValue{.kind = int(lines[n].kind), .hero = drawsAsHero(lines, n), .pieces = pieces}));
    }
    return result;
}

QVariantMap EditorContent::computeEarChips() {
    const NotchLayout& draft = m_editor.editor().draft;
    const std::vector<VeskPtr>& cards = m_data.store().vesks();
    QVariantMap chips;
    for (const auto* ear : {&draft.left, &draft.right}) {
        for (const EarItem& item : *ear) {
            VeskPtr card = editorLiveCard(cards, item.key);
            if (!card) continue;
            const Arrangement::Chip full = editorLiveChip(draft, item.key, false, card);
            const Arrangement::Chip compact = editorLiveChip(draft, item.key, true, card);
            chips.insert(q(item.key),
                         QVariantMap{{"chip", QVariant::fromValue(EarChipValue(full))},
                                     {"look", QVariant::fromValue(earChipLookValue(full, draft))},
                                     {"compactChip", QVariant::fromValue(EarChipValue(compact))},
                                     {"compactLook", QVariant::fromValue(earChipLookValue(compact, draft))}});
        }
    }
    return chips;
}

QVariantList EditorContent::computeTray() {
    const NotchLayout& draft = m_editor.editor().draft;
    const ToolLookup lookup = [this](const std::string& id) -> std::optional<ToolDescriptor> {
        if (const auto tool = m_data.tools().tool(id)) return tool->descriptor();
        return std::nullopt;
    };
    const std::size_t fitting =
        trayFittingCount(draft.tools, lookup, [this](std::string_view title) { return m_data.trayTitleWidth(title); });
    QVariantList words;
    for (std::size_t n = 0; n < draft.tools.size(); ++n) {
        const auto entry = m_data.entry(draft.tools[n]);
        words.push_back(QVariantMap{
            {"key", q(draft.tools[n])}, {"title", entry ? q(entry->title) : QString()}, {"fits", n < fitting}});
    }
    m_trayOverflows = draft.tools.size() > fitting;
    return words;
}

void EditorContent::computeDock() {
    const NotchLayout& draft = m_editor.editor().draft;
    const std::string query = EditorDock::trimmedQuery(m_editor.editor().addQuery);
    const auto groups = EditorDock::groups(m_data.catalog(), query, [&draft](const CatalogEntry& entry) {
        return EditorDock::placement(draft, entry).has_value();
    });
    m_dockGroups.clear();
    for (const EditorDock::Group& group : groups) {
        QVariantList entries;
        for (const CatalogEntry& entry : group.entries) {
            const auto placed = EditorDock::placement(draft, entry);
            entries.push_back(QVariantMap{{"id", q(entry.id)},
                                          {"title", q(entry.title)},
                                          {"icon", q(entry.icon)},
                                          {"summary", q(entry.summary)},
                                          {"needs", q(entry.needs().value_or(""))},
                                          {"placed", q(placed.value_or(""))},
                                          {"action", q(EditorDock::actionWord(draft, entry))},
                                          {"isTool", entry.kind == CatalogEntry::Kind::tool}});
        }
        m_dockGroups.push_back(QVariantMap{{"title", q(std::string(title(group.group)))}, {"entries", entries}});
    }
    const auto listings = EditorDock::listings(m_directory.listings(), query);
    m_dockListings.clear();
    for (const DirectoryListing& listing : EditorDock::shownListings(listings, query))
        m_dockListings.push_back(QVariantMap{{"id", q(listing.id)},
                                             {"title", q(listing.title)},
                                             {"icon", q(listing.icon.value_or("puzzlepiece.extension"))},
                                             {"byline", q(listing.byline())}});
    m_showsBrowseAll = query.empty() && !listings.empty();
    m_noMatchText = q(EditorDock::noMatchText(query));
}

QVariantMap EditorContent::computeInspector() {
    const auto& selection = m_editor.editor().selection();
    if (!selection) return {};
    const NotchLayout& draft = m_editor.editor().draft;
    const std::string& key = selection->key;
    const auto entry = m_data.entry(key);
    const VeskPtr live = selection->isVesk() ? m_data.store().vesk(key) : nullptr;
    const VeskAppearance look = EditorInspector::appearance(draft, key);
    const auto header = EditorInspector::header(entry, live, look, key);
    const auto rows = EditorInspector::rows(draft, *selection);
    QVariantMap map{{"key", q(key)},
                    {"isTool", selection->isTool()},
                    {"icon", q(header.icon)},
                    {"tint", header.tint ? q(std::string(name(*header.tint))) : QString()},
                    {"title", q(header.title)},
                    {"subtitle", q(header.subtitle)},
                    {"showsRule", rows.show},
                    {"showsStyle", rows.style},
                    {"showsNotch", rows.notch},
                    {"showsSize", rows.size},
                    {"showsColor", rows.color},
                    {"showsPeek", rows.peek},
                    {"showsSettings", rows.settings},
                    {"peeks", look.peeks},
                    {"ruleOptions", segments(earRuleOptions())},
                    {"styleOptions", segments(chipStyleOptions())},
                    {"swatches", swatches()}};
    if (const auto ear = draft.earItem(key)) {
        map.insert("rule", q(std::string(name(ear->item.rule))));
        map.insert("style", q(std::string(name(ear->item.style))));
    }
    if (const auto panel = EditorInspector::panelEntry(draft, key)) {
        map.insert("size", q(std::string(name(panel->item.size))));
        map.insert("sizeOptions",
                   segments(panelSizeOptions(EditorInspector::offeredSizes(m_data.store().vesks(), key))));
    }
    return map;
}

void EditorContent::dockShown() { m_directory.onRefreshDirectory(); }

void EditorContent::searchFocused(bool focused) { m_ports.setNeedsKeyboard(focused); }

void EditorContent::addFromDock(const QString& id) {
    const std::string wanted = id.toStdString();
    for (const CatalogEntry& entry : m_data.catalog()) {
        if (entry.id != wanted) continue;
        m_editor.editor().add(EditorDock::dockItem(entry), entry.defaultPlacement);
        m_editor.changed();
        return;
    }
}

bool EditorContent::submitSearch() {
    const LayoutEditor& editor = m_editor.editor();
    const std::string query = EditorDock::trimmedQuery(editor.addQuery);
    const auto groups = EditorDock::groups(m_data.catalog(), query, [&editor](const CatalogEntry& entry) {
        return EditorDock::placement(editor.draft, entry).has_value();
    });
    if (const auto first = EditorDock::firstCandidate(groups, editor.draft)) {
        m_editor.editor().add(EditorDock::dockItem(*first), first->defaultPlacement);
        m_editor.changed();
        return true;
    }
    const auto listings = EditorDock::listings(m_directory.listings(), query);
    if (listings.empty()) return false;
    openListing(q(listings.front().id));
    return true;
}

void EditorContent::openListing(const QString& id) {
    // Finishing closes the editor, and this with it; what is still needed is held here.
    NotchDirectory& directory = m_directory;
    const std::optional<std::string> listing = id.isEmpty() ? std::nullopt : std::optional(id.toStdString());
    m_ports.finishEditing(true);
    directory.onOpenInDirectory(listing);
}

void EditorContent::edit(const std::function<void(NotchLayout& draft, const std::string& key)>& change) {
    const auto& selection = m_editor.editor().selection();
    if (!selection) return;
    const std::string key = selection->key;
    change(m_editor.editor().draft, key);
    m_editor.changed();
}

void EditorContent::chooseRule(const QString& rule) {
    if (const auto chosen = earRuleNamed(rule.toStdString()))
        edit([&](NotchLayout& draft, const std::string& key) { EditorInspector::setRule(draft, key, *chosen); });
}

void EditorContent::chooseStyle(const QString& style) {
    if (const auto chosen = chipStyleNamed(style.toStdString()))
        edit([&](NotchLayout& draft, const std::string& key) { EditorInspector::setStyle(draft, key, *chosen); });
}

void EditorContent::pin(const QString& side) {
    const LayoutSide chosen = side == QLatin1String("left") ? LayoutSide::Left : LayoutSide::Right;
    edit([&](NotchLayout& draft, const std::string& key) { EditorInspector::pin(draft, key, chosen); });
}

void EditorContent::chooseSize(const QString& size) {
    if (const auto chosen = panelSizeNamed(size.toStdString()))
        edit([&](NotchLayout& draft, const std::string& key) { EditorInspector::setSize(draft, key, *chosen); });
}

void EditorContent::chooseTint(const QString& tint) {
    const std::optional<IconTint> chosen = tint.isEmpty() ? std::nullopt : iconTintNamed(tint.toStdString());
    if (!tint.isEmpty() && !chosen) return;
    edit([&](NotchLayout& draft, const std::string& key) { EditorInspector::setTint(draft, key, chosen); });
}

void EditorContent::flipPeeks() {
    edit([](NotchLayout& draft, const std::string& key) { EditorInspector::flipPeeks(draft, key); });
}

void EditorContent::openSettings() {
    if (const auto& selection = m_editor.editor().selection())
        m_ports.openSettings(EditorInspector::settingsSource(selection->key));
}

void EditorContent::removeSelected() {
    if (const auto selection = m_editor.editor().selection()) {
        m_editor.editor().remove(*selection);
        m_editor.changed();
    }
}

void EditorContent::closeInspector() {
    m_editor.editor().select(std::nullopt);
    m_editor.changed();
}

}  // namespace nimbril
