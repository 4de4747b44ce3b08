#pragma once

#include <QObject>
#include <QPointer>
#include <QRectF>
#include <QSizeF>
#include <QString>
#include <QStringList>
#include <QVariant>

#include "app/layout/layout_enums.h"
#include "app/notch/drop/drop_session.h"
#include "app/notch/drop/file_drag_rules.h"
#include "app/notch/ear_widths.h"
#include "app/notch/first_run_stage.h"
#include "app/notch/notch_content.h"
#include "app/notch/notch_geometry.h"
#include "app/notch/notch_panel_state.h"
#include "app/notch/panel_views_retention.h"
#include "app/notch/presentation.h"
#include "app/platform/scheduler.h"
#include "app/system/fullscreen_behavior.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace nimbril {

// The state of one notch, shared by its window controller, the coordinator and every view
// inside it: the measured screen, open or not, over a full-screen space or not, the measured
// ears and panel, the editor and onboarding while they run here, and the open panel's pages,
// entry, search, selection, replies and confirmations (NotchPanelState).
//
// A setter notifies only when the value changed; the editor and the onboarding notify on
// every write. The presentation, the shape's size and screen rectangle and the drawn ear
// widths are kept as properties for the views, recomputed when one of their sources changes
// (call contentChanged() when the cards, peeks or layout change), and are also const
// functions for C++. Main thread only.
class NotchViewModel : public QObject {
    Q_OBJECT
    Q_PROPERTY(QRectF screenFrame READ screenFrame NOTIFY geometryChanged)
    Q_PROPERTY(QSizeF notchSize READ notchSize NOTIFY geometryChanged)
    Q_PROPERTY(bool hasPhysicalNotch READ hasPhysicalNotch NOTIFY geometryChanged)
    Q_PROPERTY(bool isExpanded READ isExpanded NOTIFY isExpandedChanged)
    // "", "offering", "running" or "finished": the file drop's phase.
    Q_PROPERTY(QString dropPhase READ dropPhaseName NOTIFY dropChanged)
    Q_PROPERTY(bool isOverFullscreenApp READ isOverFullscreenApp NOTIFY isOverFullscreenAppChanged)
    Q_PROPERTY(QString fullscreenBehavior READ fullscreenBehaviorName NOTIFY fullscreenBehaviorChanged)
    Q_PROPERTY(double expandedContentHeight READ expandedContentHeight WRITE setExpandedContentHeight NOTIFY
                   expandedContentHeightChanged)
    Q_PROPERTY(double leftEarContentWidth READ leftEarContentWidth NOTIFY earContentWidthsChanged)
    Q_PROPERTY(double rightEarContentWidth READ rightEarContentWidth NOTIFY earContentWidthsChanged)
    Q_PROPERTY(QObject* editor READ editor NOTIFY editorChanged)
    Q_PROPERTY(bool hasFirstRun READ hasFirstRun NOTIFY firstRunChanged)
    // What the onboarding's stage and caption draw from while one plays here; null otherwise.
    Q_PROPERTY(QObject* firstRunView READ firstRunView NOTIFY firstRunChanged)
    Q_PROPERTY(double editorContentHeight READ editorContentHeight WRITE setEditorContentHeight NOTIFY
                   editorContentHeightChanged)

    Q_PROPERTY(QString openToolID READ openToolID WRITE setOpenToolID NOTIFY openToolIDChanged)
    Q_PROPERTY(bool cameFromAllTools READ cameFromAllTools NOTIFY cameFromAllToolsChanged)
    Q_PROPERTY(QString openVeskID READ openVeskID NOTIFY openVeskIDChanged)
    Q_PROPERTY(QString openVeskSourceID READ openVeskSourceID NOTIFY openVeskSourceIDChanged)
    Q_PROPERTY(QVariant entrySelection READ entrySelection WRITE setEntrySelection NOTIFY entrySelectionChanged)
    Q_PROPERTY(QString entryQuery READ entryQuery WRITE setEntryQuery NOTIFY entryQueryChanged)
    Q_PROPERTY(
        bool isFilteringEntries READ isFilteringEntries WRITE setFilteringEntries NOTIFY isFilteringEntriesChanged)
    Q_PROPERTY(bool filterFieldReady READ filterFieldReady WRITE setFilterFieldReady NOTIFY filterFieldReadyChanged)
    Q_PROPERTY(QString cardEntryVeskID READ cardEntryVeskID NOTIFY cardEntryVeskIDChanged)
    Q_PROPERTY(
        QVariant pendingOptionEdit READ pendingOptionEdit WRITE setPendingOptionEdit NOTIFY pendingOptionEditChanged)
    Q_PROPERTY(bool isPointerInPanel READ isPointerInPanel WRITE setPointerInPanel NOTIFY isPointerInPanelChanged)
    Q_PROPERTY(QVariant heldPanelOrder READ heldPanelOrder WRITE setHeldPanelOrder NOTIFY heldPanelOrderChanged)
    Q_PROPERTY(double listOffset READ listOffset WRITE setListOffset NOTIFY listOffsetChanged)
    Q_PROPERTY(QString allToolsQuery READ allToolsQuery WRITE setAllToolsQuery NOTIFY allToolsQueryChanged)
    Q_PROPERTY(QString searchQuery READ searchQuery WRITE setSearchQuery NOTIFY searchQueryChanged)
    Q_PROPERTY(QString pendingSearch READ pendingSearch WRITE setPendingSearch NOTIFY pendingSearchChanged)
    Q_PROPERTY(int searchSelection READ searchSelection WRITE setSearchSelection NOTIFY searchSelectionChanged)
    Q_PROPERTY(bool cameFromSearch READ cameFromSearch WRITE setCameFromSearch NOTIFY cameFromSearchChanged)
    Q_PROPERTY(QString quickAddText READ quickAddText WRITE setQuickAddText NOTIFY quickAddTextChanged)
    Q_PROPERTY(QString pendingQuickAdd READ pendingQuickAdd WRITE setPendingQuickAdd NOTIFY pendingQuickAddChanged)
    Q_PROPERTY(QString quickAddTargetID READ quickAddTargetID WRITE setQuickAddTargetID NOTIFY quickAddTargetIDChanged)
    Q_PROPERTY(
        QString addedFromSearchID READ addedFromSearchID WRITE setAddedFromSearchID NOTIFY addedFromSearchIDChanged)
    Q_PROPERTY(QVariantMap toolInput READ toolInputMap NOTIFY toolInputChanged)
    Q_PROPERTY(bool isOptionHeld READ isOptionHeld NOTIFY isOptionHeldChanged)
    Q_PROPERTY(bool isCommandHeld READ isCommandHeld NOTIFY isCommandHeldChanged)
    Q_PROPERTY(QString selectedVeskID READ selectedVeskID WRITE setSelectedVeskID NOTIFY selectedVeskIDChanged)
    Q_PROPERTY(QString selectedToolID READ selectedToolID WRITE setSelectedToolID NOTIFY selectedToolIDChanged)
    Q_PROPERTY(QString replyingKey READ replyingKey WRITE setReplyingKey NOTIFY replyingKeyChanged)
    Q_PROPERTY(QString replyingInitialText READ replyingInitialText NOTIFY replyingInitialTextChanged)
    Q_PROPERTY(QVariantMap replyDrafts READ replyDrafts WRITE setReplyDrafts NOTIFY replyDraftsChanged)
    Q_PROPERTY(QString armedConfirmKey READ armedConfirmKey NOTIFY armedConfirmKeyChanged)

    Q_PROPERTY(QString presentation READ presentationName NOTIFY presentationChanged)
    Q_PROPERTY(QString peekVeskID READ peekVeskID NOTIFY presentationChanged)
    Q_PROPERTY(QString peekAlongsideID READ peekAlongsideID NOTIFY presentationChanged)
    Q_PROPERTY(QSizeF size READ sizeNow NOTIFY sizeChanged)
    // Whether the shape takes the size it was last given at once, without the resize motion.
    Q_PROPERTY(bool resizesAtOnce READ resizesAtOnce NOTIFY resizesAtOnceChanged)
    Q_PROPERTY(QRectF screenRect READ screenRectNow NOTIFY screenRectChanged)
    Q_PROPERTY(double leftEarWidth READ leftEarWidth NOTIFY earWidthsChanged)
    Q_PROPERTY(double rightEarWidth READ rightEarWidth NOTIFY earWidthsChanged)

public:
    // A second press confirms only this long after the first.
    static constexpr double kArmedSeconds = 1.5;

    // `scheduler` runs the disarm timer and must outlive the model.
    NotchViewModel(const NotchGeometry& geometry, Scheduler& scheduler, QObject* parent = nullptr);
    ~NotchViewModel() override;

    // --- The notch's own state (C++ writers: the window controller and the coordinator)

    const NotchGeometry& geometry() const { return m_geometry; }
    void setGeometry(const NotchGeometry& geometry);
    bool isExpanded() const { return m_isExpanded; }
    void setExpanded(bool expanded);
    bool isOverFullscreenApp() const { return m_isOverFullscreenApp; }
    void setOverFullscreenApp(bool over);
    FullscreenBehavior fullscreenBehavior() const { return m_fullscreenBehavior; }
    void setFullscreenBehavior(FullscreenBehavior behavior);
    double expandedContentHeight() const { return m_expandedContentHeight; }
    void setExpandedContentHeight(double height);
    const EarWidths& earContentWidths() const { return m_earContentWidths; }
    void setEarContentWidths(EarWidths widths);
    QObject* editor() const { return m_editor; }
    void setEditor(QObject* editor);
    const std::shared_ptr<const FirstRunStage>& firstRun() const { return m_firstRun; }
    void setFirstRun(std::shared_ptr<const FirstRunStage> firstRun);
    QObject* firstRunView() const { return m_firstRunView; }
    void setFirstRunView(QObject* view);
    double editorContentHeight() const { return m_editorContentHeight; }
    void setEditorContentHeight(double height);
    // The shared data the presentation reads; not owned. Null: nothing peeks, no chips.
    void setContent(const NotchContent* content);
    // The notch's file drop, for its whole life, and the end of an offer after the button
    // came up.
    DropSession& drop() { return m_drop; }
    const DropSession& drop() const { return m_drop; }
    // How long the open panel's views are kept while the panel is closed.
    const PanelViewsRetention& panelViews() const { return m_panelViews; }
    PendingDropEnd& dropEnd() { return m_dropEnd; }
    QString dropPhaseName() const;

    // A new measurement of one ear's chip content and the signature of its chips.
    void measuredEar(LayoutSide side, double width, const std::vector<std::string>& signature);

    // --- Derived values

    Presentation presentation(const NotchContent* content) const;
    Size size(const Presentation& presentation) const;
    Rect screenRect(const Presentation& presentation) const;
    EarWidths earWidths() const;
    // The presentation as last recomputed for the content given.
    const Presentation& currentPresentation() const { return m_presentation; }

    // --- The open panel: pages, entry, replies and confirmations

    const NotchPanelState& panel() const { return m_panel; }
    // Applies a change to the panel state, then tells what differs and stops the disarm timer
    // once nothing is armed.
    void changePanel(const std::function<void(NotchPanelState&)>& change);
    void openTool(const std::string& id, ToolInput input);
    void openVesk(const std::string& id, std::optional<std::string> source);
    bool takesEntry(const std::string& veskID) const { return m_panel.takesEntry(veskID); }
    // `actionKey` is the action's key (VeskAction::key), as for armOrConfirm.
    void openReply(const std::string& veskID, const std::string& actionKey, std::string initialText);
    void openReply(const std::string& veskID, const VeskAction& action, std::string initialText) {
        openReply(veskID, action.key(), std::move(initialText));
    }
    // `actionKey` is the action's id, with "@" and the item id for an item's button. True:
    // confirmed, perform it now. False: armed for 1.5 s.
    bool armOrConfirm(const std::string& veskID, const std::string& actionKey);
    void setToolInput(ToolInput input);
    void setOptionHeld(bool held);
    void setCommandHeld(bool held);
    void setCardEntryVeskID(std::optional<std::string> id);
    void setReplyingInitialText(const std::string& text);

    Q_INVOKABLE void openTool(const QString& id);
    Q_INVOKABLE void openVesk(const QString& id, const QString& source);
    Q_INVOKABLE void closeTool();
    Q_INVOKABLE void back();
    Q_INVOKABLE void beginSearch(const QString& text);
    Q_INVOKABLE void beginCardEntry(const QString& veskID, const QString& typed);
    Q_INVOKABLE void endEntry();
    Q_INVOKABLE bool takesEntry(const QString& veskID) const;
    Q_INVOKABLE void openReply(const QString& veskID, const QString& actionKey, const QString& initialText);
    Q_INVOKABLE bool armOrConfirm(const QString& veskID, const QString& actionKey);
    // A completed hold clears the armed action and stops its timer.
    Q_INVOKABLE void disarmConfirm();
    // The reply field's text after a change: the card's draft, dropped when empty.
    Q_INVOKABLE void keepReplyDraft(const QString& veskID, const QString& text);
    // The reply was sent or cancelled: the draft goes and the field closes.
    Q_INVOKABLE void finishReply(const QString& veskID);
    // The field closes; a draft stays.
    Q_INVOKABLE void closeReply();
    Q_INVOKABLE void resetSelection();
    // The onboarding's stage is on screen in this notch (not while it has stepped away).
    Q_INVOKABLE bool showsFirstRunStage() const { return m_firstRun && m_firstRun->hasStage(); }

    // --- Qt faces of the state

    QRectF screenFrame() const;
    QSizeF notchSize() const;
    bool hasPhysicalNotch() const { return m_geometry.hasPhysicalNotch; }
    QString fullscreenBehaviorName() const;
    double leftEarContentWidth() const { return m_earContentWidths.left; }
    double rightEarContentWidth() const { return m_earContentWidths.right; }
    bool hasFirstRun() const { return m_firstRun != nullptr; }
    QString openToolID() const;
    void setOpenToolID(const QString& id);
    bool cameFromAllTools() const { return m_panel.cameFromAllTools; }
    QString openVeskID() const;
    QString openVeskSourceID() const;
    QVariant entrySelection() const;
    void setEntrySelection(const QVariant& index);
    QString entryQuery() const;
    void setEntryQuery(const QString& text);
    bool isFilteringEntries() const { return m_panel.isFilteringEntries; }
    void setFilteringEntries(bool on);
    bool filterFieldReady() const { return m_panel.filterFieldReady; }
    void setFilterFieldReady(bool ready);
    QString cardEntryVeskID() const;
    QVariant pendingOptionEdit() const;
    void setPendingOptionEdit(const QVariant& edit);
    bool isPointerInPanel() const { return m_panel.isPointerInPanel; }
    void setPointerInPanel(bool inside);
    QVariant heldPanelOrder() const;
    void setHeldPanelOrder(const QVariant& order);
    double listOffset() const { return m_panel.listOffset; }
    void setListOffset(double offset);
    QString allToolsQuery() const;
    void setAllToolsQuery(const QString& text);
    QString searchQuery() const;
    void setSearchQuery(const QString& text);
    QString pendingSearch() const;
    void setPendingSearch(const QString& text);
    int searchSelection() const { return m_panel.searchSelection; }
    void setSearchSelection(int index);
    bool cameFromSearch() const { return m_panel.cameFromSearch; }
    void setCameFromSearch(bool value);
    QString quickAddText() const;
    void setQuickAddText(const QString& text);
    QString pendingQuickAdd() const;
    void setPendingQuickAdd(const QString& text);
    QString quickAddTargetID() const;
    void setQuickAddTargetID(const QString& id);
    QString addedFromSearchID() const;
    void setAddedFromSearchID(const QString& id);
    QVariantMap toolInputMap() const;
    bool isOptionHeld() const { return m_panel.isOptionHeld; }
    bool isCommandHeld() const { return m_panel.isCommandHeld; }
    QString selectedVeskID() const;
    void setSelectedVeskID(const QString& id);
    QString selectedToolID() const;
    void setSelectedToolID(const QString& id);
    QString replyingKey() const;
    void setReplyingKey(const QString& key);
    QString replyingInitialText() const;
    QVariantMap replyDrafts() const;
    void setReplyDrafts(const QVariantMap& drafts);
    QString armedConfirmKey() const;
    QString presentationName() const;
    QString peekVeskID() const;
    QString peekAlongsideID() const;
    QSizeF sizeNow() const;
    bool resizesAtOnce() const { return m_resizesAtOnce; }
    QRectF screenRectNow() const;
    double leftEarWidth() const { return m_earWidths.left; }
    double rightEarWidth() const { return m_earWidths.right; }

public slots:
    // The cards, the peeks or the layout changed.
    void contentChanged();
    // The onboarding moved to another beat or stepped away or back.
    void firstRunStageChanged();

signals:
    // The pointer came within reach of the closed notch; the view gets the open panel ready.
    void pointerApproached();
    // The panel has stayed closed a while: the view lets go of the open panel's views and what
    // they keep, and makes them again when the pointer next comes near or the panel opens.
    void panelViewsReleased();
    void geometryChanged();
    void isExpandedChanged();
    void dropChanged();
    void isOverFullscreenAppChanged();
    void fullscreenBehaviorChanged();
    void expandedContentHeightChanged();
    void earContentWidthsChanged();
    void editorChanged();
    void firstRunChanged();
    void editorContentHeightChanged();
    void openToolIDChanged();
    void cameFromAllToolsChanged();
    void openVeskIDChanged();
    void openVeskSourceIDChanged();
    void entrySelectionChanged();
    void entryQueryChanged();
    void isFilteringEntriesChanged();
    void filterFieldReadyChanged();
    void cardEntryVeskIDChanged();
    void pendingOptionEditChanged();
    void isPointerInPanelChanged();
    void heldPanelOrderChanged();
    void listOffsetChanged();
    void allToolsQueryChanged();
    void searchQueryChanged();
    void pendingSearchChanged();
    void searchSelectionChanged();
    void searchSelectionByArrowsChanged();
    void cameFromSearchChanged();
    void quickAddTextChanged();
    void pendingQuickAddChanged();
    void quickAddTargetIDChanged();
    void addedFromSearchIDChanged();
    void toolInputChanged();
    void isOptionHeldChanged();
    void isCommandHeldChanged();
    void selectedVeskIDChanged();
    void selectedToolIDChanged();
    void replyingKeyChanged();
    void replyingInitialTextChanged();
    void replyDraftsChanged();
    void armedConfirmKeyChanged();
    void presentationChanged();
    void sizeChanged();
    void resizesAtOnceChanged();
    void screenRectChanged();
    void earWidthsChanged();

private:
    void notifyPanelChanges(const NotchPanelState& before);
    // Recomputes the derived values and tells which of them changed.
    void refreshDerived();

    NotchGeometry m_geometry;
    bool m_isExpanded = false;
    bool m_isOverFullscreenApp = false;
    FullscreenBehavior m_fullscreenBehavior = FullscreenBehavior::withoutNotch;
    double m_expandedContentHeight = 120;
    EarWidths m_earContentWidths;
    std::map<LayoutSide, std::vector<std::string>> m_earSignatures;
    QPointer<QObject> m_editor;
    std::shared_ptr<const FirstRunStage> m_firstRun;
    QPointer<QObject> m_firstRunView;
    double m_editorContentHeight = 480;
    const NotchContent* m_content = nullptr;
    NotchPanelState m_panel;

    ScheduledTask m_disarm;
    DropSession m_drop;
    PendingDropEnd m_dropEnd;
    Subscription m_dropChanges;
    PanelViewsRetention m_panelViews;
    // Lets a disarm that fires late see that it has been superseded.
    std::uint64_t m_armings = 0;

    Presentation m_presentation;
    Size m_size;
    bool m_resizesAtOnce = false;
    Rect m_screenRect;
    EarWidths m_earWidths;
};

}  // namespace nimbril
