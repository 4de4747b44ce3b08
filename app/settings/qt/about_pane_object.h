#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/settings/panes/about_pane_presenter.h"

namespace nimbril {

// What the About pane's QML binds: the version, the update block, the makers' links and the
// uninstall flow's two alerts.
class AboutPaneObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString versionLine READ versionLine CONSTANT)
    Q_PROPERTY(bool hasUpdates READ hasUpdates CONSTANT)
    Q_PROPERTY(bool canCheckForUpdates READ canCheckForUpdates CONSTANT)
    Q_PROPERTY(bool checksAutomatically READ checksAutomatically CONSTANT)
    Q_PROPERTY(QString website READ website CONSTANT)
    Q_PROPERTY(QString docs READ docs CONSTANT)
    Q_PROPERTY(QString discord READ discord CONSTANT)
    Q_PROPERTY(bool offersFeedback READ offersFeedback CONSTANT)
    Q_PROPERTY(bool confirming READ confirming NOTIFY changed)
    Q_PROPERTY(QString uninstallMessage READ uninstallMessage NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)
    Q_PROPERTY(QString failuresMessage READ failuresMessage NOTIFY changed)

public:
    AboutPaneObject(AboutPanePresenter::Services services, std::function<void(const std::string&)> openLink,
                    QObject* parent = nullptr);
    ~AboutPaneObject() override;

    // Lets go of the run's steps, which may end before the window's engine.
    void release();

    QString versionLine() const;
    bool hasUpdates() const;
    bool canCheckForUpdates() const;
    bool checksAutomatically() const;
    QString website() const;
    QString docs() const;
    QString discord() const;
    bool offersFeedback() const;
    bool confirming() const;
    QString uninstallMessage() const;
    bool failed() const;
    QString failuresMessage() const;

    Q_INVOKABLE void openLink(const QString& url);
    Q_INVOKABLE void sendFeedback();
    Q_INVOKABLE void askToUninstall();
    Q_INVOKABLE void cancelUninstall();
    Q_INVOKABLE void confirmUninstall();
    Q_INVOKABLE void dismissFailures();

signals:
    void changed();

private:
    std::unique_ptr<AboutPanePresenter> m_presenter;
    std::function<void(const std::string&)> m_openLink;
};

}  // namespace nimbril
