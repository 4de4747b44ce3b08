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
class NotchViewModel;
class Prompter;
class TeleprompterSurfaceModel;
class ToolSessions;
class ViewInteractions;

// The live surface of one notch's open tool page: the mirror's, or the teleprompter's while it
// shows. A surface model stands while its page is on screen in the open panel; opening another
// page, closing the tool or the panel collapsing makes it disappear (the camera stops, a roll
// pauses, the hold ends). The surface views bind the model standing. Main thread only.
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
    };

    // `interactions` carries the notch's own stepping aside and holding open; it may go first.
    ToolSurfaceHost(Services services, NotchViewModel& model, ViewInteractions* interactions,
                    QObject* parent = nullptr);
    ~ToolSurfaceHost() override;

    MirrorSurfaceModel* mirror() const { return m_mirror.get(); }
    TeleprompterSurfaceModel* teleprompter() const { return m_teleprompter.get(); }

signals:
    void surfacesChanged();

private:
    // The open page when the panel is open.
    std::optional<std::string> shownPage() const;
    void follow();
    std::unique_ptr<TeleprompterSurfaceModel> makeTeleprompter();

    Services m_services;
    NotchViewModel& m_model;
    QPointer<ViewInteractions> m_interactions;
    std::unique_ptr<MirrorSurfaceModel> m_mirror;
    std::unique_ptr<TeleprompterSurfaceModel> m_teleprompter;
    Subscription m_prompterChanges;
};

}  // namespace nimbril
