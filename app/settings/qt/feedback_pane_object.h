#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>
#include <string>

#include "app/settings/panes/feedback_pane_presenter.h"

namespace nimbril {

// What the Feedback pane's QML binds: the form's fields, the diagnostics' preview, Send and the
// status line with its link to the community chat.
class FeedbackPaneObject : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The settings window makes one Feedback pane.")
    Q_PROPERTY(Kind kind READ kind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool includeDetails READ includeDetails NOTIFY changed)
    Q_PROPERTY(QString details READ details NOTIFY changed)
    Q_PROPERTY(QString titlePrompt READ titlePrompt NOTIFY changed)
    Q_PROPERTY(QString bodyLabel READ bodyLabel NOTIFY changed)
    Q_PROPERTY(QString bodyPlaceholder READ bodyPlaceholder NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(SendState state READ state NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)

public:
    // FeedbackReport::Kind: what the report is about.
    enum Kind { Bug = int(FeedbackReport::Kind::bug), Idea = int(FeedbackReport::Kind::idea) };
    Q_ENUM(Kind)
    // FeedbackPanePresenter::SendState: where the send is.
    enum SendState {
        Idle = int(FeedbackPanePresenter::SendState::idle),
        Sending = int(FeedbackPanePresenter::SendState::sending),
        Sent = int(FeedbackPanePresenter::SendState::sent),
        Failed = int(FeedbackPanePresenter::SendState::failed)
    };
    Q_ENUM(SendState)

    FeedbackPaneObject(FeedbackPanePresenter::Services services, std::function<void(const std::string&)> openLink,
                       QObject* parent = nullptr);
    ~FeedbackPaneObject() override;

    // Lets go of the run's services, which may end before the window's engine.
    void release();

    Kind kind() const;
    QString title() const;
    QString text() const;
    QString email() const;
    bool includeDetails() const;
    // The gathered text, or "Collecting…" while it is on its way.
    QString details() const;
    QString titlePrompt() const;
    QString bodyLabel() const;
    QString bodyPlaceholder() const;
    bool canSend() const;
    // "idle", "sending", "sent" or "failed".
    SendState state() const;
    // Rich text: the sentence, with "Discord" a link when the chat has an address.
    QString status() const;

    Q_INVOKABLE void appeared();
    // A Kind value; any other does nothing.
    Q_INVOKABLE void setKind(int kind);
    Q_INVOKABLE void setTitle(const QString& title);
    Q_INVOKABLE void setText(const QString& text);
    Q_INVOKABLE void setEmail(const QString& email);
    Q_INVOKABLE void setIncludeDetails(bool include);
    Q_INVOKABLE void submit();
    Q_INVOKABLE void openLink(const QString& url);

signals:
    void changed();

private:
    std::unique_ptr<FeedbackPanePresenter> m_presenter;
    std::function<void(const std::string&)> m_openLink;
};

}  // namespace nimbril
