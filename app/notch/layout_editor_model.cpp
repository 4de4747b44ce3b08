#include "app/notch/layout_editor_model.h"

#include "app/notch/edit/editor_chip_look.h"
#include "app/notch/edit/editor_ear_rules.h"
#include "app/notch/edit/editor_frame_rules.h"

#include <QColor>
#include <QVariantMap>

namespace nimbril {

namespace {

std::optional<EditZone> zoneNamed(const QString& name) {
    if (name == QLatin1String("left")) return EditZone::ear(LayoutSide::Left);
    if (name == QLatin1String("right")) return EditZone::ear(LayoutSide::Right);
    if (name == QLatin1String("panel")) return EditZone::panel();
    if (name == QLatin1String("tray")) return EditZone::tray();
    if (name == QLatin1String("dock")) return EditZone::dock();
    return std::nullopt;
}

QString nameOf(const EditZone& zone) {
    switch (zone.kind) {
        case EditZone::Kind::ear:
            return zone.side == LayoutSide::Left ? "left" : "right";
        case EditZone::Kind::panel:
            return "panel";
        case EditZone::Kind::tray:
            return "tray";
        case EditZone::Kind::dock:
            return "dock";
    }
    return {};
}

// The item shown in a place; the tray shows tools, the ears and the panel cards and sources, the
// dock either.
std::optional<EditItem> itemNamed(const QString& zone, const QString& key, bool isTool = false) {
    const auto place = zoneNamed(zone);
    if (!place || key.isEmpty()) return std::nullopt;
    const bool tool = place->kind == EditZone::Kind::tray || (place->kind == EditZone::Kind::dock && isTool);
    return tool ? EditItem::tool(key.toStdString(), *place) : EditItem::vesk(key.toStdString(), *place);
}

}  // namespace

LayoutEditorModel::LayoutEditorModel(NotchLayout layout, std::function<std::string(const std::string&)> titleFor,
                                     QObject* parent)
    : QObject(parent), m_editor(std::move(layout)), m_titleFor(std::move(titleFor)), m_seen(seen()) {}

LayoutEditorModel::Seen LayoutEditorModel::seen() const {
    return {m_editor.draft,    m_editor.selection(),      m_editor.reveals(),
            m_editor.drag,     m_editor.fullEarUnderDrag, m_editor.drag ? m_editor.dragLocation : Point{},
            m_editor.addQuery, m_editor.searchRequests};
}

void LayoutEditorModel::changed() {
    Seen now = seen();
    const bool draft = now.draft != m_seen.draft;
    const bool selection = now.selection != m_seen.selection || now.reveals != m_seen.reveals;
    const bool drag = now.drag != m_seen.drag || now.fullEar != m_seen.fullEar;
    const bool query = now.addQuery != m_seen.addQuery;
    const bool search = now.searchRequests != m_seen.searchRequests;
    m_seen = std::move(now);
    if (draft) emit draftChanged();
    if (selection) emit selectionChanged();
    if (drag) emit dragChanged();
    if (query) emit queryChanged();
    if (search) emit searchRequested();
}

QVariantList LayoutEditorModel::itemsOf(EditZone zone) const {
    QVariantList list;
    // An ear lists its items in the draft's order, so the n-th item is the ear's n-th entry.
    const std::vector<EarItem>* ear = nullptr;
    if (zone == EditZone::ear(LayoutSide::Left)) ear = &m_editor.draft.left;
    if (zone == EditZone::ear(LayoutSide::Right)) ear = &m_editor.draft.right;
    const auto items = m_editor.items(zone);
    for (std::size_t n = 0; n < items.size(); ++n) {
        const EditItem& item = items[n];
        const std::string title = m_titleFor ? m_titleFor(item.key) : std::string();
        QVariantMap entry{{"key", QString::fromStdString(item.key)},
                          {"title", QString::fromStdString(title.empty() ? item.key : title)},
                          {"listed", !title.empty()}};
        if (const std::string symbol = symbolFor ? symbolFor(item.key) : std::string(); !symbol.empty()) {
            const Rgba colour = editorChipSymbolColour(m_editor.draft, item.key);
            entry.insert("symbol", QString::fromStdString(symbol));
            entry.insert("symbolColor", QColor::fromRgbF(colour.red, colour.green, colour.blue, colour.opacity));
        }
        if (ear && n < ear->size() && (*ear)[n].key == item.key) {
            if (const auto badge = ruleBadge((*ear)[n].rule)) {
                entry.insert("badge", QString::fromStdString(badge->symbol));
                entry.insert("badgeLabel", QString::fromStdString(badge->label));
                entry.insert("badgeHelp", QString::fromStdString(badge->help));
            }
        }
        list.push_back(entry);
    }
    return list;
}

void LayoutEditorModel::setContent(QObject* content) {
    if (content == m_content) return;
    delete m_content;
    m_content = content;
    if (m_content) m_content->setParent(this);
    emit contentChanged();
}

QString LayoutEditorModel::selectedZone() const {
    return m_editor.selection() ? nameOf(m_editor.selection()->from) : QString();
}

QString LayoutEditorModel::selectedKey() const {
    return m_editor.selection() ? QString::fromStdString(m_editor.selection()->key) : QString();
}

QString LayoutEditorModel::dragZone() const { return m_editor.drag ? nameOf(m_editor.drag->item.from) : QString(); }

QString LayoutEditorModel::dragTitle() const {
    if (!m_editor.drag || !m_titleFor) return {};
    const std::string& key = m_editor.drag->item.key;
    const std::string catalog = m_titleFor(key);
    if (catalog.empty()) return {};
    return QString::fromStdString(dragPreviewTitle(liveCards ? liveCards() : std::vector<VeskPtr>{}, key, catalog));
}

QString LayoutEditorModel::dragSymbol() const {
    if (!m_editor.drag || !symbolFor) return {};
    return QString::fromStdString(symbolFor(m_editor.drag->item.key));
}

QColor LayoutEditorModel::dragSymbolColor() const {
    const std::string key = m_editor.drag ? m_editor.drag->item.key : std::string();
    const Rgba colour = dragPreviewSymbolColour(m_editor.draft, entryIDFor ? entryIDFor(key) : key);
    return QColor::fromRgbF(colour.red, colour.green, colour.blue, colour.opacity);
}

QString LayoutEditorModel::dragKey() const {
    return m_editor.drag ? QString::fromStdString(m_editor.drag->item.key) : QString();
}

QString LayoutEditorModel::targetZone() const {
    return m_editor.drag && m_editor.drag->target ? nameOf(m_editor.drag->target->zone) : QString();
}

int LayoutEditorModel::targetIndex() const {
    if (!m_editor.drag || !m_editor.drag->target) return -1;
    return static_cast<int>(std::clamp<std::ptrdiff_t>(m_editor.drag->target->index, -1, 1000));
}

QString LayoutEditorModel::fullEarWarning() const {
    return m_editor.fullEarUnderDrag ? QString::fromStdString(nimbril::fullEarWarning(*m_editor.fullEarUnderDrag))
                                     : QString();
}

bool LayoutEditorModel::leftAvailable() const { return earIsAvailable(m_editor, LayoutSide::Left); }
bool LayoutEditorModel::rightAvailable() const { return earIsAvailable(m_editor, LayoutSide::Right); }

QStringList LayoutEditorModel::setupsMenu() const {
    QStringList titles;
    for (const PopUpMenuItem& item : setupsMenuItems()) titles.push_back(QString::fromStdString(item.title));
    return titles;
}

QVariantList LayoutEditorModel::footerLeading() const {
    QVariantList buttons;
    for (const FooterSlot& slot : editorFooter(m_editor.hasChanges())) {
        if (slot.kind == FooterSlot::Kind::space) break;
        buttons.push_back(
            QVariantMap{{QStringLiteral("kind"),
                         slot.kind == FooterSlot::Kind::setups ? QStringLiteral("setups") : QStringLiteral("revert")},
                        {QStringLiteral("title"), QString::fromStdString(slot.title)},
                        {QStringLiteral("symbol"), QString::fromStdString(slot.symbol)}});
    }
    return buttons;
}

void LayoutEditorModel::toggleSelection(const QString& zone, const QString& key) {
    const auto item = itemNamed(zone, key);
    if (!item) return;
    m_editor.select(m_editor.selection() == item ? std::nullopt : item);
    changed();
}

void LayoutEditorModel::remove(const QString& zone, const QString& key) {
    const auto item = itemNamed(zone, key);
    if (!item) return;
    m_editor.remove(*item);
    changed();
}

void LayoutEditorModel::moveDrag(const QString& zone, const QString& key, double x, double y, bool isTool) {
    const auto item = itemNamed(zone, key, isTool);
    if (!item) return;
    m_editor.dragChanged(*item, {x, y});
    changed();
}

void LayoutEditorModel::endDrag() {
    m_editor.dragEnded();
    changed();
}

void LayoutEditorModel::revert() {
    m_editor.revert();
    changed();
}

void LayoutEditorModel::setZoneFrame(const QString& zone, double x, double y, double width, double height) {
    if (const auto place = zoneNamed(zone)) m_editor.zoneFrames[*place] = {x, y, width, height};
}

void LayoutEditorModel::setItemFrame(const QString& zone, const QString& key, double x, double y, double width,
                                     double height) {
    if (const auto item = itemNamed(zone, key)) m_editor.itemFrames[*item] = {x, y, width, height};
}

QString LayoutEditorModel::chooseSetup(int index) {
    if (index < 0) return {};
    const auto choice = setupsChoice(static_cast<std::size_t>(index));
    if (!choice) return {};
    switch (choice->kind) {
        case SetupsChoice::Kind::starter:
            applyStarterChoice(m_editor, *choice, absentSources());
            changed();
            return {};
        case SetupsChoice::Kind::importSetup:
            if (importSetup) importSetup();
            return QStringLiteral("import");
        case SetupsChoice::Kind::exportSetup:
            if (exportSetup) exportSetup();
            return QStringLiteral("export");
    }
    return {};
}

}  // namespace nimbril
