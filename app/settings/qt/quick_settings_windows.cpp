#include "app/settings/qt/quick_settings_windows.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <QQmlApplicationEngine>
#include <QQuickWindow>
#include <QScreen>

#include <memory>
#include <vector>

#include "app/render/qml_module.h"
#include "app/settings/pane_services.h"
#include "app/settings/qt/about_pane_object.h"
#include "app/settings/qt/agents_pane_object.h"
#include "app/settings/qt/command_line_pane_object.h"
#include "app/settings/qt/feedback_pane_object.h"
#include "app/settings/qt/general_pane_object.h"
#include "app/settings/qt/settings_palette.h"
#include "app/settings/qt/settings_selection_object.h"
#include "app/settings/qt/vesks_pane_object.h"
#include "app/settings/support/settings_window_frame.h"
#include "app/system/app_settings_object.h"

namespace nimbril {
namespace {

constexpr QSize kContentSize{940, 880};
constexpr QSize kMinimumSize{860, 840};

// The engine, the window and the faces the QML binds, thrown away together when the window
// closes, the views first.
class QuickSettingsWindow final : public SettingsWindowHandle {
public:
    QuickSettingsWindow(SettingsWindowContents contents, SettingsPalette* palette)
        : m_frames(contents.frames), m_onClose(contents.onClose) {
        m_engine = new QQmlApplicationEngine;
        m_selection = new SettingsSelectionObject(contents.selection, m_engine);
        m_general = new GeneralPaneObject(&contents.launchAtLogin, &contents.soundPreview, m_engine);
        m_vesks = new VesksPaneObject(contents.vesks, &contents.selection, m_engine);
        m_vesks->onArrange = [arrange = contents.onArrange] { arrange(); };
        QmlModule::prepare(*m_engine);
        const PaneServices& panes = contents.panes;
        m_agents = new AgentsPaneObject(panes.agents, panes.questions, panes.clock, panes.agentPlacement, m_engine);
        m_commandLine = new CommandLinePaneObject(panes.commandLine(), panes.openLink, m_engine);
        AboutPanePresenter::Services about = panes.about();
        QVariantMap properties{
            {"vesks", QVariant::fromValue<QObject*>(m_vesks)},
            {"selection", QVariant::fromValue<QObject*>(m_selection)},
            {"settings", QVariant::fromValue<QObject*>(&contents.settings)},
            {"general", QVariant::fromValue<QObject*>(m_general)},
            {"settingsPalette", QVariant::fromValue<QObject*>(palette)},
            {"agents", QVariant::fromValue<QObject*>(m_agents)},
            {"commandLine", QVariant::fromValue<QObject*>(m_commandLine)},
        };
        if (panes.feedback) {
            m_feedback = new FeedbackPaneObject(panes.feedback(), panes.openLink, m_engine);
            properties["feedback"] = QVariant::fromValue<QObject*>(m_feedback);
            about.feedback = [&selection = contents.selection] { selection.setPane(SettingsPane::feedback); };
        }
        m_about = new AboutPaneObject(std::move(about), panes.openLink, m_engine);
        properties["about"] = QVariant::fromValue<QObject*>(m_about);
        m_engine->setInitialProperties(properties);
        m_engine->load(QmlModule::fileUrl("SettingsWindow.qml"));
        const auto roots = m_engine->rootObjects();
        m_window = roots.isEmpty() ? nullptr : qobject_cast<QQuickWindow*>(roots.first());
        if (!m_window) return;
        m_window->setMinimumSize(kMinimumSize);
        const WindowFrame frame = SettingsWindowFrame::place(m_frames.saved(), screenAreas(),
                                                             {0, 0, kMinimumSize.width(), kMinimumSize.height()},
                                                             {0, 0, kContentSize.width(), kContentSize.height()});
        m_window->setGeometry(frame.x, frame.y, frame.width, frame.height);
        // Told from the event loop, not from inside the window's own hiding nor from an event of
        // the engine: whoever hears it may throw the window away, and the engine goes at once then.
        // The frame is kept at once; a window shown again meanwhile was not closed after all.
        m_keeping = QObject::connect(m_window, &QQuickWindow::visibleChanged, [this](bool visible) {
            if (!visible) keepFrame();
        });
        m_closing = QObject::connect(
            m_window, &QQuickWindow::visibleChanged, QCoreApplication::instance(),
            [this, alive = std::weak_ptr<char>(m_alive)](bool visible) {
                if (!visible && !alive.expired() && m_window && !m_window->isVisible()) reportClosed();
            },
            Qt::QueuedConnection);
        m_window->show();
    }

    ~QuickSettingsWindow() override {
        // A window still open when the run ends is left there too.
        if (m_window && m_window->isVisible()) keepFrame();
        m_alive.reset();
        QObject::disconnect(m_keeping);
        QObject::disconnect(m_closing);
        if (m_window) m_window->hide();
        // The engine goes now, its views first, while everything they are bound to stands (a view
        // that outlived a pane's object would read it as gone in every binding); then the panes'
        // objects, which it holds, and the fields of the Vesks pane commit what was typed while
        // the services they write to are certainly alive.
        delete m_engine;
    }

    bool isMade() const { return m_window != nullptr; }

    void raise() override {
        if (!m_window) return;
        m_window->show();
        m_window->raise();
        m_window->requestActivate();
    }

    void bringForward() override {
        raise();
        if (m_window) QMetaObject::invokeMethod(m_window, "broughtForward");
    }

    void close() override {
        if (m_window) m_window->close();
    }

private:
    // The usable areas of the screens, the primary first.
    static std::vector<WindowFrame> screenAreas() {
        std::vector<WindowFrame> areas;
        QScreen* primary = QGuiApplication::primaryScreen();
        if (primary) areas.push_back(frameOf(primary->availableGeometry()));
        for (QScreen* screen : QGuiApplication::screens())
            if (screen != primary) areas.push_back(frameOf(screen->availableGeometry()));
        return areas;
    }
    static WindowFrame frameOf(const QRect& rect) { return {rect.x(), rect.y(), rect.width(), rect.height()}; }

    void keepFrame() {
        if (m_window) m_frames.save(frameOf(m_window->geometry()));
    }

    void reportClosed() {
        if (m_closeReported) return;
        m_closeReported = true;
        const Wired<void()> onClose = m_onClose;
        onClose();  // may destroy this
    }

    QQmlApplicationEngine* m_engine = nullptr;
    QPointer<QQuickWindow> m_window;
    SettingsSelectionObject* m_selection = nullptr;
    GeneralPaneObject* m_general = nullptr;
    VesksPaneObject* m_vesks = nullptr;
    AgentsPaneObject* m_agents = nullptr;
    CommandLinePaneObject* m_commandLine = nullptr;
    AboutPaneObject* m_about = nullptr;
    FeedbackPaneObject* m_feedback = nullptr;
    SettingsWindowFrameStore& m_frames;
    const Wired<void()> m_onClose;
    bool m_closeReported = false;
    // Gone with the window, so that a closing reported late finds nothing to tell.
    std::shared_ptr<char> m_alive = std::make_shared<char>();
    QMetaObject::Connection m_keeping;
    QMetaObject::Connection m_closing;
};

}  // namespace

QuickSettingsWindows::QuickSettingsWindows(ColorSchemeSetting* scheme) : m_scheme(scheme) {}

QuickSettingsWindows::~QuickSettingsWindows() = default;

std::unique_ptr<SettingsWindowHandle> QuickSettingsWindows::make(SettingsWindowContents contents) {
    if (!m_palette) m_palette = std::make_unique<SettingsPalette>(m_scheme);
    auto window = std::make_unique<QuickSettingsWindow>(std::move(contents), m_palette.get());
    if (!window->isMade()) return nullptr;
    return window;
}

}  // namespace nimbril
