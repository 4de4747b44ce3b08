#include "app/notch/notch_view_model.h"

#include "app/notch/notch_sizing.h"
#include "app/notch/presentation_rules.h"

#include <QStringList>

#include <cmath>

namespace nimbril {
namespace {

QString text(const std::string& value) { return QString::fromStdString(value); }
QString text(const std::optional<std::string>& value) { return value ? text(*value) : QString(); }
// Views hand back no id as an empty text.
std::optional<std::string> optionalText(const QString& value) {
    if (value.isEmpty()) return std::nullopt;
    return value.toStdString();
}

template <typename T>
bool assign(T& field, T value) {
    if (field == value) return false;
    field = std::move(value);
    return true;
}

// A length a view measured; one that is not a number keeps the old value.
bool assignLength(double& field, double value) {
    if (std::isnan(value)) return false;
    return assign(field, value);
}

}  // namespace

NotchViewModel::NotchViewModel(const NotchGeometry& geometry, Scheduler& scheduler, QObject* parent)
    : QObject(parent),
      m_geometry(geometry),
      m_disarm(scheduler),
      // A run's reports come from worker threads; one that lands after the model is gone is
      // dropped with it.
      m_drop([this](std::function<void()> work) {
          QMetaObject::invokeMethod(this, std::move(work), Qt::QueuedConnection);
      }),
      m_dropEnd(scheduler, m_drop),
      m_panelViews(scheduler) {
    m_dropChanges = m_drop.subscribe([this] {
        m_panelViews.setInUse(m_isExpanded || m_drop.isOffering() || m_drop.isRunning());
        emit dropChanged();
    });
    m_panelViews.onRelease = [this] { emit panelViewsReleased(); };
    connect(this, &NotchViewModel::pointerApproached, this, [this] { m_panelViews.approached(); });
    refreshDerived();
}

QString NotchViewModel::dropPhaseName() const {
    if (!m_drop.phase()) return {};
    switch (*m_drop.phase()) {
        case DropSession::Phase::offering:
            return QStringLiteral("offering");
        case DropSession::Phase::running:
            return QStringLiteral("running");
        case DropSession::Phase::finished:
            break;
    }
    return QStringLiteral("finished");
}

NotchViewModel::~NotchViewModel() = default;

// --- The notch's own state

void NotchViewModel::setGeometry(const NotchGeometry& geometry) {
    if (!assign(m_geometry, geometry)) return;
    emit geometryChanged();
    refreshDerived();
}

void NotchViewModel::setExpanded(bool expanded) {
    if (!assign(m_isExpanded, expanded)) return;
    m_panelViews.setInUse(m_isExpanded || m_drop.isOffering() || m_drop.isRunning());
    emit isExpandedChanged();
    refreshDerived();
}

void NotchViewModel::setOverFullscreenApp(bool over) {
    if (!assign(m_isOverFullscreenApp, over)) return;
    emit isOverFullscreenAppChanged();
    refreshDerived();
}

void NotchViewModel::setFullscreenBehavior(FullscreenBehavior behavior) {
    if (!assign(m_fullscreenBehavior, behavior)) return;
    emit fullscreenBehaviorChanged();
    refreshDerived();
}

void NotchViewModel::setExpandedContentHeight(double height) {
    if (!assignLength(m_expandedContentHeight, height)) return;
    emit expandedContentHeightChanged();
    refreshDerived();
}

void NotchViewModel::setEarContentWidths(EarWidths widths) {
    if (std::isnan(widths.left) || std::isnan(widths.right)) return;
    if (!assign(m_earContentWidths, widths)) return;
    emit earContentWidthsChanged();
    refreshDerived();
}

void NotchViewModel::setEditor(QObject* editor) {
    if (m_editor) disconnect(m_editor, &QObject::destroyed, this, nullptr);
    m_editor = editor;
    // An editor that goes away ends editing as if it had been taken out.
    if (editor) connect(editor, &QObject::destroyed, this, [this] { setEditor(nullptr); });
    emit editorChanged();
    refreshDerived();
}

void NotchViewModel::setFirstRun(std::shared_ptr<const FirstRunStage> firstRun) {
    m_firstRun = std::move(firstRun);
    emit firstRunChanged();
    refreshDerived();
}

void NotchViewModel::setFirstRunView(QObject* view) {
    if (m_firstRunView == view) return;
    m_firstRunView = view;
    emit firstRunChanged();
}

void NotchViewModel::setEditorContentHeight(double height) {
    if (!assignLength(m_editorContentHeight, height)) return;
    emit editorContentHeightChanged();
    refreshDerived();
}

void NotchViewModel::setContent(const NotchContent* content) {
    m_content = content;
    refreshDerived();
}

void NotchViewModel::contentChanged() { refreshDerived(); }

void NotchViewModel::firstRunStageChanged() { refreshDerived(); }

void NotchViewModel::measuredEar(LayoutSide side, double width, const std::vector<std::string>& signature) {
    EarWidths widths = m_earContentWidths;
    double& content = side == LayoutSide::Left ? widths.left : widths.right;
    const auto previous = m_earSignatures.find(side);
    const bool sameSignature = previous != m_earSignatures.end() && previous->second == signature;
    content = earContentAfterMeasurement(content, width, sameSignature);
    m_earSignatures[side] = signature;
    // The ears view animates the change with the resize motion (reduced when asked).
    setEarContentWidths(widths);
}

// --- Derived values

Presentation NotchViewModel::presentation(const NotchContent* content) const {
    PresentationInputs inputs;
    inputs.firstRunHasStage = m_firstRun && m_firstRun->hasStage();
    inputs.editing = m_editor != nullptr;
    inputs.isExpanded = m_isExpanded;
    inputs.isOverFullscreenApp = m_isOverFullscreenApp;
    inputs.fullscreenBehavior = m_fullscreenBehavior;
    inputs.hasPhysicalNotch = m_geometry.hasPhysicalNotch;
    return presentationFor(inputs, content);
}

EarWidths NotchViewModel::earWidths() const { return m_earContentWidths.drawn(m_geometry.hasPhysicalNotch); }

static NotchSizing sizingOf(const NotchViewModel& model) {
    NotchSizing sizing;
    sizing.geometry = model.geometry();
    sizing.ears = model.earWidths();
    sizing.expandedContentHeight = model.expandedContentHeight();
    sizing.editorContentHeight = model.editorContentHeight();
    if (model.firstRun()) sizing.firstRunSize = model.firstRun()->size(model.geometry());
    return sizing;
}

Size NotchViewModel::size(const Presentation& presentation) const { return sizingOf(*this).size(presentation); }

Rect NotchViewModel::screenRect(const Presentation& presentation) const {
    return sizingOf(*this).screenRect(presentation);
}

void NotchViewModel::refreshDerived() {
    const NotchSizing sizing = sizingOf(*this);
    const Presentation::Kind before = m_presentation.kind;
    const Size from = m_size;
    const bool earsChanged = assign(m_earWidths, sizing.ears);
    const bool presentationDiffers = assign(m_presentation, presentation(m_content));
    const bool sizeDiffers = assign(m_size, sizing.size(m_presentation));
    const bool rectDiffers = assign(m_screenRect, sizing.screenRect(m_presentation));
    // Told before the size, so the shape already knows how to take it.
    const bool atOnceDiffers =
        sizeDiffers && assign(m_resizesAtOnce, nimbril::resizesAtOnce(before, from, m_presentation.kind, m_size));
    if (earsChanged) emit earWidthsChanged();
    if (presentationDiffers) emit presentationChanged();
    if (atOnceDiffers) emit resizesAtOnceChanged();
    if (sizeDiffers) emit sizeChanged();
    if (rectDiffers) emit screenRectChanged();
}

// --- The open panel

void NotchViewModel::changePanel(const std::function<void(NotchPanelState&)>& change) {
    const NotchPanelState before = m_panel;
    change(m_panel);
    if (!m_panel.armedConfirmKey) m_disarm.cancel();
    if (m_panel != before) notifyPanelChanges(before);
}

void NotchViewModel::notifyPanelChanges(const NotchPanelState& before) {
    const NotchPanelState& now = m_panel;
    if (now.openToolID != before.openToolID) emit openToolIDChanged();
    if (now.cameFromAllTools != before.cameFromAllTools) emit cameFromAllToolsChanged();
    if (now.openVeskID != before.openVeskID) emit openVeskIDChanged();
    if (now.openVeskSourceID != before.openVeskSourceID) emit openVeskSourceIDChanged();
    if (now.entrySelection != before.entrySelection) emit entrySelectionChanged();
    if (now.entryQuery != before.entryQuery) emit entryQueryChanged();
    if (now.isFilteringEntries != before.isFilteringEntries) emit isFilteringEntriesChanged();
    if (now.filterFieldReady != before.filterFieldReady) emit filterFieldReadyChanged();
    if (now.cardEntryVeskID != before.cardEntryVeskID) emit cardEntryVeskIDChanged();
    if (now.pendingOptionEdit != before.pendingOptionEdit) emit pendingOptionEditChanged();
    if (now.isPointerInPanel != before.isPointerInPanel) emit isPointerInPanelChanged();
    if (now.heldPanelOrder != before.heldPanelOrder) emit heldPanelOrderChanged();
    if (now.listOffset != before.listOffset) emit listOffsetChanged();
    if (now.allToolsQuery != before.allToolsQuery) emit allToolsQueryChanged();
    if (now.searchQuery != before.searchQuery) emit searchQueryChanged();
    if (now.pendingSearch != before.pendingSearch) emit pendingSearchChanged();
    if (now.searchSelection != before.searchSelection) emit searchSelectionChanged();
    if (now.searchSelectionByArrows != before.searchSelectionByArrows) emit searchSelectionByArrowsChanged();
    if (now.cameFromSearch != before.cameFromSearch) emit cameFromSearchChanged();
    if (now.quickAddText != before.quickAddText) emit quickAddTextChanged();
    if (now.pendingQuickAdd != before.pendingQuickAdd) emit pendingQuickAddChanged();
    if (now.quickAddTargetID != before.quickAddTargetID) emit quickAddTargetIDChanged();
    if (now.addedFromSearchID != before.addedFromSearchID) emit addedFromSearchIDChanged();
    if (now.toolInput != before.toolInput) emit toolInputChanged();
    if (now.isOptionHeld != before.isOptionHeld) emit isOptionHeldChanged();
    if (now.isCommandHeld != before.isCommandHeld) emit isCommandHeldChanged();
    if (now.selectedVeskID != before.selectedVeskID) emit selectedVeskIDChanged();
    if (now.selectedToolID != before.selectedToolID) emit selectedToolIDChanged();
    if (now.replyingKey != before.replyingKey) emit replyingKeyChanged();
    if (now.replyingInitialText != before.replyingInitialText) emit replyingInitialTextChanged();
    if (now.replyDrafts != before.replyDrafts) emit replyDraftsChanged();
    if (now.armedConfirmKey != before.armedConfirmKey) emit armedConfirmKeyChanged();
}

void NotchViewModel::openTool(const std::string& id, ToolInput input) {
    changePanel([&](NotchPanelState& s) { s.openTool(id, std::move(input)); });
}

void NotchViewModel::openVesk(const std::string& id, std::optional<std::string> source) {
    changePanel([&](NotchPanelState& s) { s.openVesk(id, std::move(source)); });
}

void NotchViewModel::openReply(const std::string& veskID, const std::string& actionKey, std::string initialText) {
    changePanel([&](NotchPanelState& s) { s.openReply(veskID, actionKey, std::move(initialText)); });
}

bool NotchViewModel::armOrConfirm(const std::string& veskID, const std::string& actionKey) {
    bool confirmed = false;
    changePanel([&](NotchPanelState& s) { confirmed = s.armOrConfirm(veskID, actionKey); });
    if (confirmed) return true;
    const std::uint64_t arming = ++m_armings;
    m_disarm.schedule(kArmedSeconds, [this, arming] {
        if (arming != m_armings) return;
        changePanel([](NotchPanelState& s) { s.armedConfirmKey.reset(); });
    });
    return false;
}

void NotchViewModel::setToolInput(ToolInput input) {
    changePanel([&](NotchPanelState& s) { s.toolInput = std::move(input); });
}
void NotchViewModel::setOptionHeld(bool held) {
    changePanel([&](NotchPanelState& s) { s.isOptionHeld = held; });
}
void NotchViewModel::setCommandHeld(bool held) {
    changePanel([&](NotchPanelState& s) { s.isCommandHeld = held; });
}
void NotchViewModel::setCardEntryVeskID(std::optional<std::string> id) {
    changePanel([&](NotchPanelState& s) { s.cardEntryVeskID = std::move(id); });
}
void NotchViewModel::setReplyingInitialText(const std::string& value) {
    changePanel([&](NotchPanelState& s) { s.replyingInitialText = value; });
}

void NotchViewModel::openTool(const QString& id) { openTool(id.toStdString(), ToolInput::none()); }
void NotchViewModel::openVesk(const QString& id, const QString& source) {
    openVesk(id.toStdString(), optionalText(source));
}
void NotchViewModel::closeTool() {
    changePanel([](NotchPanelState& s) { s.closeTool(); });
}
void NotchViewModel::back() {
    changePanel([](NotchPanelState& s) { s.back(); });
}
void NotchViewModel::beginSearch(const QString& typed) {
    changePanel([&](NotchPanelState& s) { s.beginSearch(typed.toStdString()); });
}
void NotchViewModel::beginCardEntry(const QString& veskID, const QString& typed) {
    changePanel([&](NotchPanelState& s) { s.beginCardEntry(veskID.toStdString(), typed.toStdString()); });
}
void NotchViewModel::endEntry() {
    changePanel([](NotchPanelState& s) { s.endEntry(); });
}
bool NotchViewModel::takesEntry(const QString& veskID) const { return takesEntry(veskID.toStdString()); }
void NotchViewModel::openReply(const QString& veskID, const QString& actionKey, const QString& initialText) {
    openReply(veskID.toStdString(), actionKey.toStdString(), initialText.toStdString());
}
void NotchViewModel::disarmConfirm() {
    ++m_armings;
    changePanel([](NotchPanelState& s) { s.armedConfirmKey.reset(); });
}
void NotchViewModel::keepReplyDraft(const QString& veskID, const QString& text) {
    changePanel([&](NotchPanelState& s) { s.keepReplyDraft(veskID.toStdString(), text.toStdString()); });
}
void NotchViewModel::finishReply(const QString& veskID) {
    changePanel([&](NotchPanelState& s) { s.finishReply(veskID.toStdString()); });
}
void NotchViewModel::closeReply() {
    changePanel([](NotchPanelState& s) { s.closeReply(); });
}
bool NotchViewModel::armOrConfirm(const QString& veskID, const QString& actionKey) {
    return armOrConfirm(veskID.toStdString(), actionKey.toStdString());
}
void NotchViewModel::resetSelection() {
    changePanel([](NotchPanelState& s) { s.resetSelection(); });
}

// --- Qt faces

QRectF NotchViewModel::screenFrame() const {
    const Rect& f = m_geometry.screenFrame;
    return {f.x, f.y, f.width, f.height};
}
QSizeF NotchViewModel::notchSize() const { return {m_geometry.notchSize.width, m_geometry.notchSize.height}; }
QString NotchViewModel::fullscreenBehaviorName() const { return text(std::string(name(m_fullscreenBehavior))); }

QString NotchViewModel::openToolID() const { return text(m_panel.openToolID); }
void NotchViewModel::setOpenToolID(const QString& id) {
    changePanel([&](NotchPanelState& s) { s.openToolID = optionalText(id); });
}
QString NotchViewModel::openVeskID() const { return text(m_panel.openVeskID); }
QString NotchViewModel::openVeskSourceID() const { return text(m_panel.openVeskSourceID); }

QVariant NotchViewModel::entrySelection() const {
    return m_panel.entrySelection ? QVariant(*m_panel.entrySelection) : QVariant();
}
void NotchViewModel::setEntrySelection(const QVariant& index) {
    std::optional<int> value;
    bool isNumber = false;
    const int number = index.toInt(&isNumber);
    if (index.isValid() && !index.isNull() && isNumber) value = number;
    changePanel([&](NotchPanelState& s) { s.entrySelection = value; });
}
QString NotchViewModel::entryQuery() const { return text(m_panel.entryQuery); }
void NotchViewModel::setEntryQuery(const QString& value) {
    changePanel([&](NotchPanelState& s) { s.entryQuery = value.toStdString(); });
}
void NotchViewModel::setFilteringEntries(bool on) {
    changePanel([&](NotchPanelState& s) { s.isFilteringEntries = on; });
}
void NotchViewModel::setFilterFieldReady(bool ready) {
    changePanel([&](NotchPanelState& s) { s.filterFieldReady = ready; });
}
QString NotchViewModel::cardEntryVeskID() const { return text(m_panel.cardEntryVeskID); }

QVariant NotchViewModel::pendingOptionEdit() const {
    if (!m_panel.pendingOptionEdit) return {};
    return QVariantMap{{"name", text(m_panel.pendingOptionEdit->name)},
                       {"text", text(m_panel.pendingOptionEdit->text)}};
}
void NotchViewModel::setPendingOptionEdit(const QVariant& edit) {
    std::optional<NotchPanelState::OptionEdit> value;
    if (edit.canConvert<QVariantMap>() && edit.isValid() && !edit.isNull()) {
        const QVariantMap map = edit.toMap();
        if (map.contains("name"))
            value = {map.value("name").toString().toStdString(), map.value("text").toString().toStdString()};
    }
    changePanel([&](NotchPanelState& s) { s.pendingOptionEdit = value; });
}
void NotchViewModel::setPointerInPanel(bool inside) {
    changePanel([&](NotchPanelState& s) { s.isPointerInPanel = inside; });
}

QVariant NotchViewModel::heldPanelOrder() const {
    if (!m_panel.heldPanelOrder) return {};
    QStringList ids;
    for (const auto& id : *m_panel.heldPanelOrder) ids << text(id);
    return ids;
}
void NotchViewModel::setHeldPanelOrder(const QVariant& order) {
    std::optional<std::vector<std::string>> value;
    if (order.isValid() && !order.isNull()) {
        value.emplace();
        for (const QString& id : order.toStringList()) value->push_back(id.toStdString());
    }
    changePanel([&](NotchPanelState& s) { s.heldPanelOrder = value; });
}
void NotchViewModel::setListOffset(double offset) {
    if (std::isnan(offset)) return;
    changePanel([&](NotchPanelState& s) { s.listOffset = offset; });
}
QString NotchViewModel::allToolsQuery() const { return text(m_panel.allToolsQuery); }
void NotchViewModel::setAllToolsQuery(const QString& value) {
    changePanel([&](NotchPanelState& s) { s.allToolsQuery = value.toStdString(); });
}
QString NotchViewModel::searchQuery() const { return text(m_panel.searchQuery); }
void NotchViewModel::setSearchQuery(const QString& value) {
    changePanel([&](NotchPanelState& s) { s.searchQuery = value.toStdString(); });
}
QString NotchViewModel::pendingSearch() const { return text(m_panel.pendingSearch); }
void NotchViewModel::setPendingSearch(const QString& value) {
    changePanel([&](NotchPanelState& s) { s.pendingSearch = value.toStdString(); });
}
void NotchViewModel::setSearchSelection(int index) {
    changePanel([&](NotchPanelState& s) { s.searchSelection = index; });
}
void NotchViewModel::setCameFromSearch(bool value) {
    changePanel([&](NotchPanelState& s) { s.cameFromSearch = value; });
}
QString NotchViewModel::quickAddText() const { return text(m_panel.quickAddText); }
void NotchViewModel::setQuickAddText(const QString& value) {
    changePanel([&](NotchPanelState& s) { s.quickAddText = value.toStdString(); });
}
QString NotchViewModel::pendingQuickAdd() const { return text(m_panel.pendingQuickAdd); }
void NotchViewModel::setPendingQuickAdd(const QString& value) {
    changePanel([&](NotchPanelState& s) { s.pendingQuickAdd = value.toStdString(); });
}
QString NotchViewModel::quickAddTargetID() const { return text(m_panel.quickAddTargetID); }
void NotchViewModel::setQuickAddTargetID(const QString& id) {
    changePanel([&](NotchPanelState& s) { s.quickAddTargetID = optionalText(id); });
}
QString NotchViewModel::addedFromSearchID() const { return text(m_panel.addedFromSearchID); }
void NotchViewModel::setAddedFromSearchID(const QString& id) {
    changePanel([&](NotchPanelState& s) { s.addedFromSearchID = optionalText(id); });
}

QVariantMap NotchViewModel::toolInputMap() const {
    const auto& value = m_panel.toolInput.value;
    if (const auto* files = std::get_if<ToolInput::Files>(&value)) {
        QStringList urls;
        for (const auto& url : files->urls) urls << text(url);
        return {{"kind", "files"}, {"files", urls}};
    }
    if (const auto* typed = std::get_if<ToolInput::Text>(&value))
        return {{"kind", "text"}, {"text", text(typed->text)}};
    return {{"kind", "none"}};
}

QString NotchViewModel::selectedVeskID() const { return text(m_panel.selectedVeskID); }
void NotchViewModel::setSelectedVeskID(const QString& id) {
    changePanel([&](NotchPanelState& s) { s.selectedVeskID = optionalText(id); });
}
QString NotchViewModel::selectedToolID() const { return text(m_panel.selectedToolID); }
void NotchViewModel::setSelectedToolID(const QString& id) {
    changePanel([&](NotchPanelState& s) { s.selectedToolID = optionalText(id); });
}
QString NotchViewModel::replyingKey() const { return text(m_panel.replyingKey); }
void NotchViewModel::setReplyingKey(const QString& key) {
    changePanel([&](NotchPanelState& s) { s.replyingKey = optionalText(key); });
}
QString NotchViewModel::replyingInitialText() const { return text(m_panel.replyingInitialText); }

QVariantMap NotchViewModel::replyDrafts() const {
    QVariantMap drafts;
    for (const auto& [id, draft] : m_panel.replyDrafts) drafts.insert(text(id), text(draft));
    return drafts;
}
void NotchViewModel::setReplyDrafts(const QVariantMap& drafts) {
    std::map<std::string, std::string> value;
    for (auto it = drafts.begin(); it != drafts.end(); ++it)
        value[it.key().toStdString()] = it.value().toString().toStdString();
    changePanel([&](NotchPanelState& s) { s.replyDrafts = std::move(value); });
}
QString NotchViewModel::armedConfirmKey() const { return text(m_panel.armedConfirmKey); }

QString NotchViewModel::presentationName() const { return text(std::string(name(m_presentation.kind))); }
QString NotchViewModel::peekVeskID() const { return text(m_presentation.veskID); }
QString NotchViewModel::peekAlongsideID() const { return text(m_presentation.alongside); }
QSizeF NotchViewModel::sizeNow() const { return {m_size.width, m_size.height}; }
QRectF NotchViewModel::screenRectNow() const {
    return {m_screenRect.x, m_screenRect.y, m_screenRect.width, m_screenRect.height};
}

}  // namespace nimbril
