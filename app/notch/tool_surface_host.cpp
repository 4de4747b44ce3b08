#include "app/notch/tool_surface_host.h"

#include "app/notch/notch_view_model.h"
#include "app/notch/view_interactions.h"
#include "app/render/call_surfaces/mirror_surface_presenter.h"
#include "app/render/call_surfaces/teleprompter_surface_presenter.h"
#include "app/render/tool_page/tool_page_model.h"
#include "app/tools/calls/mirror_surface_model.h"
#include "app/tools/calls/mirror_tool.h"
#include "app/tools/calls/teleprompter_surface_model.h"
#include "app/tools/calls/teleprompter_tool.h"
#include "app/tools/tool_sessions.h"

namespace nimbril {

ToolSurfaceHost::ToolSurfaceHost(Services services, NotchViewModel& model, ViewInteractions* interactions,
                                 ToolPageModel* page, QObject* parent)
    : QObject(parent), m_services(services), m_model(model), m_interactions(interactions), m_page(page) {
    connect(&model, &NotchViewModel::isExpandedChanged, this, &ToolSurfaceHost::follow);
    connect(&model, &NotchViewModel::openToolIDChanged, this, &ToolSurfaceHost::follow);
    // Start and "Edit the script" switch the teleprompter's page between form and surface.
    m_prompterChanges = m_services.prompter.subscribe([this] { follow(); });
    follow();
}

ToolSurfaceHost::~ToolSurfaceHost() {
    m_prompterChanges = {};
    if (m_page) m_page->setSurface({}, {}, nullptr);
    m_teleprompter.reset();
    m_mirror.reset();
}

MirrorSurfaceModel* ToolSurfaceHost::mirror() const { return m_mirror ? &m_mirror->model() : nullptr; }

TeleprompterSurfaceModel* ToolSurfaceHost::teleprompter() const {
    return m_teleprompter ? &m_teleprompter->model() : nullptr;
}

std::optional<std::string> ToolSurfaceHost::shownPage() const {
    if (!m_model.isExpanded()) return std::nullopt;
    return m_model.panel().openToolID;
}

void ToolSurfaceHost::follow() {
    const std::optional<std::string> page = shownPage();
    // Surfaces that leave end only once the page has let go of them.
    std::unique_ptr<MirrorSurfacePresenter> leavingMirror;
    std::unique_ptr<TeleprompterSurfacePresenter> leavingTeleprompter;
    bool changed = false;
    const bool wantsMirror = page == MirrorTool::declaration().id;
    if (wantsMirror && !m_mirror) {
        QPointer<ViewInteractions> interactions = m_interactions;
        m_mirror = std::make_unique<MirrorSurfacePresenter>(
            m_services.camera, m_services.cameras,
            [interactions](bool aside) {
                if (interactions) interactions->interactions().stepAside(aside);
            },
            m_services.isStaticRender);
        if (!m_services.isStaticRender) m_mirror->appear();
        changed = true;
    } else if (!wantsMirror && m_mirror) {
        leavingMirror = std::move(m_mirror);
        if (!m_services.isStaticRender) leavingMirror->disappear();
        changed = true;
    }
    const bool wantsTeleprompter = page == TeleprompterTool::declaration().id && m_services.prompter.isShowing();
    if (wantsTeleprompter && !m_teleprompter) {
        m_teleprompter = makeTeleprompter();
        if (!m_services.isStaticRender) m_teleprompter->appear();
        changed = true;
    } else if (!wantsTeleprompter && m_teleprompter) {
        // Kept aside while it pauses: pausing tells the prompter's observers, this one included.
        leavingTeleprompter = std::move(m_teleprompter);
        if (!m_services.isStaticRender) leavingTeleprompter->disappear();
        changed = true;
    }
    if (!changed) return;
    publish();
    emit surfacesChanged();
}

void ToolSurfaceHost::publish() {
    if (!m_page) return;
    if (m_mirror)
        m_page->setSurface(QString::fromStdString(MirrorTool::declaration().id), ToolSurface::mirror, m_mirror.get());
    else if (m_teleprompter)
        m_page->setSurface(QString::fromStdString(TeleprompterTool::declaration().id), ToolSurface::teleprompter,
                           m_teleprompter.get());
    else
        m_page->setSurface({}, {}, nullptr);
}

std::unique_ptr<TeleprompterSurfacePresenter> ToolSurfaceHost::makeTeleprompter() {
    const std::string id = TeleprompterTool::declaration().id;
    std::shared_ptr<ToolSession> session = m_services.sessions ? m_services.sessions->find(id) : nullptr;
    const ToolValues values = session ? session->values() : ToolValues{};
    const std::weak_ptr<ToolSession> weak = session;
    QPointer<ViewInteractions> interactions = m_interactions;
    TeleprompterSurfaceModel::Hooks hooks;
    hooks.setSpeed = [weak](TeleprompterTool::Speed speed) {
        if (auto held = weak.lock()) TeleprompterTool::setSpeed(*held, speed);
    };
    hooks.setSize = [weak](TeleprompterTool::Size size) {
        if (auto held = weak.lock()) TeleprompterTool::setSize(*held, size);
    };
    hooks.holdOpen = [interactions](bool hold) {
        if (interactions) interactions->interactions().holdOpen(hold);
    };
    return std::make_unique<TeleprompterSurfacePresenter>(
        m_services.prompter, m_services.clock, TeleprompterTool::script(values), TeleprompterTool::speed(values),
        TeleprompterTool::size(values), std::move(hooks));
}

}  // namespace nimbril
