#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <string>

#include "app/settings/panes/command_line_pane_presenter.h"

namespace nimbril {

// What the Command Line pane's QML binds: the endpoint and its example, the test send, the copy
// buttons' confirmation and the vesk command's row.
class CommandLinePaneObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings window makes one Command Line pane.")
    Q_PROPERTY(QString endpoint READ endpoint NOTIFY changed)
    Q_PROPERTY(bool waiting READ waiting NOTIFY changed)
    Q_PROPERTY(QString serverProblem READ serverProblem NOTIFY changed)
    Q_PROPERTY(QString example READ example NOTIFY changed)
    Q_PROPERTY(QString maskedExample READ maskedExample NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString payloadFormatLink READ payloadFormatLink CONSTANT)
    Q_PROPERTY(SendState sendState READ sendState NOTIFY changed)
    Q_PROPERTY(QString sendMessage READ sendMessage NOTIFY changed)
    Q_PROPERTY(QVariantMap copied READ copied NOTIFY changed)
    Q_PROPERTY(bool hasCommand READ hasCommand CONSTANT)
    Q_PROPERTY(QVariantMap command READ command NOTIFY changed)

public:
    // CommandLinePanePresenter::SendState: where the test send is.
    enum SendState {
        Idle = int(CommandLinePanePresenter::SendState::idle),
        Sending = int(CommandLinePanePresenter::SendState::sending),
        Sent = int(CommandLinePanePresenter::SendState::sent),
        Failed = int(CommandLinePanePresenter::SendState::failed)
    };
    Q_ENUM(SendState)

    // `openLink` opens the documentation's page in the browser.
    CommandLinePaneObject(CommandLinePanePresenter::Services services, std::function<void(const std::string&)> openLink,
                          QObject* parent = nullptr);
    ~CommandLinePaneObject() override;

    // Lets go of the run's services, which may end before the window's engine.
    void release();

    // Empty while nothing is served.
    QString endpoint() const;
    bool canSend() const;
    QString payloadFormatLink() const;
    bool waiting() const;
    QString serverProblem() const;
    QString example() const;
    QString maskedExample() const;
    SendState sendState() const;
    QString sendMessage() const;
    QVariantMap copied() const;
    bool hasCommand() const;
    QVariantMap command() const;

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void sendTestVesk();
    Q_INVOKABLE void openLink(const QString& url);
    Q_INVOKABLE void copy(const QString& slot, const QString& text);
    // The vesk row's button: Add to PATH, Remove or Copy Full Path.
    Q_INVOKABLE void runCommandAction();

signals:
    void changed();

private:
    std::unique_ptr<CommandLinePanePresenter> m_presenter;
    std::function<void(const std::string&)> m_openLink;
};

}  // namespace nimbril
