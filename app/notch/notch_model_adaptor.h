#pragma once

#include "app/layout/layout_store.h"
#include "app/notch/notch_data.h"
#include "app/notch/notch_view_model.h"
#include "app/notch/notch_window_ports.h"

#include <functional>

namespace nimbril {

// The notch's view model and the shared stores as its window controller reads and changes
// them. Keeps the view model's presentation in step with the cards and the layout.
class NotchModelAdaptor final : public NotchModelPort {
public:
    NotchModelAdaptor(NotchViewModel& model, NotchData& data);
    ~NotchModelAdaptor() override;
    NotchModelAdaptor(const NotchModelAdaptor&) = delete;
    NotchModelAdaptor& operator=(const NotchModelAdaptor&) = delete;

    bool isExpanded() const override { return m_model.isExpanded(); }
    void setExpandedFlag(bool expanded) override { m_model.setExpanded(expanded); }
    void setFullscreenBehavior(FullscreenBehavior behavior) override { m_model.setFullscreenBehavior(behavior); }
    bool isOverFullscreenApp() const override { return m_model.isOverFullscreenApp(); }
    void setOverFullscreenApp(bool over) override { m_model.setOverFullscreenApp(over); }
    Presentation presentation() const override { return m_model.presentation(&m_data); }
    Rect screenRect(const Presentation& presentation) const override { return m_model.screenRect(presentation); }
    NotchGeometry geometry() const override { return m_model.geometry(); }
    void setGeometry(const NotchGeometry& geometry) override { m_model.setGeometry(geometry); }
    bool isPointerInPanel() const override { return m_model.isPointerInPanel(); }
    void setPointerInPanel(bool inside) override { m_model.setPointerInPanel(inside); }
    void pointerApproached() override { emit m_model.pointerApproached(); }
    bool hasEditor() const override { return m_model.editor() != nullptr; }
    void openEditor() override;
    void closeEditor(bool commit) override;
    FirstRunControl* firstRun() const override { return m_firstRun.control; }
    void setFirstRun(FirstRunGuest guest) override;
    void firstRunDidChange() override { m_model.firstRunStageChanged(); }
    std::optional<std::string> openToolID() const override { return m_model.panel().openToolID; }
    std::optional<std::string> openVeskID() const override;
    void openTool(const std::string& id, const ToolInput& input) override { m_model.openTool(id, input); }
    PageWayBack wayBack() const override;
    void restoreWayBack(const PageWayBack& way) override;
    void openQuickAdd() override;
    void closeTool() override { m_model.closeTool(); }
    void resetSelection() override { m_model.resetSelection(); }
    void clearHeldPanelOrder() override;
    void selectFirstStop() override;

    bool dropIsOffering() const override { return m_model.drop().isOffering(); }
    void dropNotchDidChange(bool open) override { m_model.drop().notchDidChange(open); }
    void fileDragEnded() override { m_model.dropEnd().buttonReleased(); }
    bool dropIsRunning() const override { return m_model.drop().isRunning(); }
    void offerDrop(const std::vector<std::string>& files) override {
        m_model.dropEnd().cancel();
        m_model.drop().offer(files);
    }
    void withdrawDrop() override { m_model.dropEnd().endNow(); }

    std::optional<std::string> peekVeskID() const override;
    void endPeek() override { m_data.store().clearPeeks(); }
    void holdPeek(bool held) override { m_data.store().holdPeek(held); }
    void dismissPeek() override { m_data.store().dismissPeek(); }
    void acknowledgeAll() override { m_data.store().acknowledgeAll(); }
    std::vector<std::string> panelVeskIDs() const override;

    // The layout editor comes with its own subsystem: it makes the editor over the current
    // layout, and ends it (saving the draft when asked). Until then the notch has no editor.
    std::function<QObject*()> makeEditor = [] { return nullptr; };
    std::function<void(QObject* editor, bool commit)> endEditor = [](QObject*, bool) {};
    // Told when an onboarding joins the notch or leaves it (an empty guest), for the notch's
    // keys and views.
    std::function<void(const FirstRunGuest& guest)> onFirstRun = [](const FirstRunGuest&) {};

private:
    NotchViewModel& m_model;
    NotchData& m_data;
    FirstRunGuest m_firstRun;
    Subscription m_storeObserver;
    Subscription m_layoutObserver;
};

}  // namespace nimbril
