#pragma once

#include <QObject>
#include <QString>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>
#include <memory>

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

    explicit CommandLinePaneObject(CommandLinePanePresenter::Services services, QObject* parent = nullptr);
    ~CommandLinePaneObject() override;

    // Lets go of the run's services, which may end before the window's engine.
    void release();

    QString endpoint() const;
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
    Q_INVOKABLE void copy(const QString& slot, const QString& text);
    // The vesk row's button: Add to PATH, Remove or Copy Full Path.
    Q_INVOKABLE void runCommandAction();

signals:
    void changed();

private:
    std::unique_ptr<CommandLinePanePresenter> m_presenter;
};

}  // namespace nimbril
