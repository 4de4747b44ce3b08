#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QVariantMap>
#include <memory>

namespace nimbril {

class AgentDirectory;
class AgentExtensionPlacement;
class AgentQuestionDirectory;
class AgentsPanePresenter;
class Clock;

// What the Agents pane's QML binds: the rows of both lists, the review being shown, the
// disconnection being confirmed and the failure. Redrawn whenever the presenter or either
// directory changes.
class AgentsPaneObject : public QObject {
    Q_OBJECT
    Q_PROPERTY(QVariantList hookRows READ hookRows NOTIFY changed)
    Q_PROPERTY(QVariantList questionRows READ questionRows NOTIFY changed)
    Q_PROPERTY(QVariantMap review READ review NOTIFY changed)
    Q_PROPERTY(bool reviewing READ reviewing NOTIFY changed)
    Q_PROPERTY(bool disconnecting READ disconnecting NOTIFY changed)
    Q_PROPERTY(QString disconnectTitle READ disconnectTitle NOTIFY changed)
    Q_PROPERTY(QString disconnectMessage READ disconnectMessage NOTIFY changed)
    Q_PROPERTY(QString errorMessage READ errorMessage NOTIFY changed)
    Q_PROPERTY(bool failed READ failed NOTIFY changed)

public:
    AgentsPaneObject(AgentDirectory& integrations, AgentQuestionDirectory& questions, const Clock& clock,
                     AgentExtensionPlacement& placement, QObject* parent = nullptr);
    ~AgentsPaneObject() override;

    // Lets go of the directories, which may end before the window's engine; reads nothing after.
    void release();

    QVariantList hookRows() const;
    QVariantList questionRows() const;
    QVariantMap review() const;
    bool reviewing() const;
    bool disconnecting() const;
    QString disconnectTitle() const;
    QString disconnectMessage() const;
    QString errorMessage() const;
    bool failed() const;

    // The pane came on screen: made, or its window brought forward by a request; `windowActive`
    // says whether its window holds the keyboard yet.
    Q_INVOKABLE void appeared(bool windowActive);
    // Its window took or lost the keyboard while the pane shows.
    Q_INVOKABLE void windowActiveChanged(bool active);
    // `purpose` is "sessions" or "questions"; `agent` a raw value.
    Q_INVOKABLE void connectAgent(const QString& agent, const QString& purpose);
    Q_INVOKABLE void disconnectAgent(const QString& agent, const QString& purpose);
    Q_INVOKABLE void confirmReview();
    Q_INVOKABLE void cancelReview();
    Q_INVOKABLE void confirmDisconnect();
    Q_INVOKABLE void cancelDisconnect();
    Q_INVOKABLE void dismissError();

signals:
    void changed();

private:
    QVariantList rows(bool questions) const;

    std::unique_ptr<AgentsPanePresenter> m_presenter;
    const Clock& m_clock;
};

}  // namespace nimbril
