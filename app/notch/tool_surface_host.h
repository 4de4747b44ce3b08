#pragma once

#include <QObject>
#include <QPointer>

#include <memory>
#include <optional>
#include <string>

#include "app/platform/subscription.h"

namespace nimbril {

class Cameras;
class Clock;
class MirrorCamera;
class MirrorSurfaceModel;
class MirrorSurfacePresenter;
class NotchViewModel;
class Prompter;
class TeleprompterSurfaceModel;
class TeleprompterSurfacePresenter;
class ToolPageModel;
class ToolSessions;
class ViewInteractions;

// The live surface of one notch's open tool page: the mirror's, or the teleprompter's while it
// shows. A surface model stands while its page is on screen in the open panel; opening another
// page, closing the tool or the panel collapsing makes it disappear (the camera stops, a roll
// pauses, the hold ends). The tool page draws the standing one through its presenter, which the
// page is given before the old one goes. Main thread only.
class ToolSurfaceHost : public QObject {
    Q_OBJECT

public:
    struct Services {
        MirrorCamera& camera;
        Cameras& cameras;
        Prompter& prompter;
        const Clock& clock;
        // Where the teleprompter's script and choices live; none gives an empty script.
        ToolSessions* sessions = nullptr;
        // A still picture: its surfaces never appear or disappear (no camera starts, no roll
        // pauses, nothing holds the notch open) and the mirror shows its still message.
        bool isStaticRender = false;
    };

    // `interactions` carries the notch's own stepping aside and holding open; it and `page`, where
    // the surface is drawn, may go first.
    ToolSurfaceHost(Services services, NotchViewModel& model, ViewInteractions* interactions,
                    ToolPageModel* page = nullptr, QObject* parent = nullptr);
    ~ToolSurfaceHost() override;

    MirrorSurfaceModel* mirror() const;
    TeleprompterSurfaceModel* teleprompter() const;
    MirrorSurfacePresenter* mirrorPresenter() const { return m_mirror.get(); }
    TeleprompterSurfacePresenter* teleprompterPresenter() const { return m_teleprompter.get(); }

signals:
    void surfacesChanged();

private:
    // The open page when the panel is open.
    std::optional<std::string> shownPage() const;
    void follow();
    // Hands the page the surface standing now, or none.
    void publish();
    std::unique_ptr<TeleprompterSurfacePresenter> makeTeleprompter();

    Services m_services;
    NotchViewModel& m_model;
    QPointer<ViewInteractions> m_interactions;
    QPointer<ToolPageModel> m_page;
    std::unique_ptr<MirrorSurfacePresenter> m_mirror;
    std::unique_ptr<TeleprompterSurfacePresenter> m_teleprompter;
    Subscription m_prompterChanges;
};

}  // namespace nimbril
