#pragma once

#include <QObject>
#include <QString>
#include <functional>
#include <memory>
#include <string>

#include "app/settings/panes/feedback_pane_presenter.h"

namespace nimbril {

// What the Feedback pane's QML binds: the form's fields, the diagnostics' preview, Send and the
// status line with its link to the community chat.
class FeedbackPaneObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString kind READ kind NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString text READ text NOTIFY changed)
    Q_PROPERTY(QString email READ email NOTIFY changed)
    Q_PROPERTY(bool includeDetails READ includeDetails NOTIFY changed)
    Q_PROPERTY(QString details READ details NOTIFY changed)
    Q_PROPERTY(QString titlePrompt READ titlePrompt NOTIFY changed)
    Q_PROPERTY(QString bodyLabel READ bodyLabel NOTIFY changed)
    Q_PROPERTY(QString bodyPlaceholder READ bodyPlaceholder NOTIFY changed)
    Q_PROPERTY(bool canSend READ canSend NOTIFY changed)
    Q_PROPERTY(QString state READ state NOTIFY changed)
    Q_PROPERTY(QString status READ status NOTIFY changed)

public:
    FeedbackPaneObject(FeedbackPanePresenter::Services services, std::function<void(const std::string&)> openLink,
                       QObject* parent = nullptr);
    ~FeedbackPaneObject() override;

    // Lets go of the run's services, which may end before the window's engine.
    void release();

    QString kind() const;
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
    QString state() const;
    // Rich text: the sentence, with "Discord" a link when the chat has an address.
    QString status() const;

    Q_INVOKABLE void appeared();
    Q_INVOKABLE void setKind(const QString& kind);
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
