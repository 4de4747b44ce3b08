#pragma once

#include "app/onboarding/first_run/agents_to_connect.h"
#include "app/onboarding/first_run/connect_step.h"
#include "app/onboarding/first_run/preference_entry_object.h"
#include "app/render/components/vesk_value.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QVariantList>

#include <memory>

namespace nimbril {

// The connect step as its views read and press it: the card for the head of the queue with
// its texts, body and footer, the store tiles, the access line, the agents' rows and the live
// card. The views start its waits when they come and stop them when they go.
class ConnectStepObject final : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool shown READ shown NOTIFY changed)
    Q_PROPERTY(QString pickId READ pickId NOTIFY changed)
    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QColor tint READ tint NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(QString hint READ hint NOTIFY changed)
    Q_PROPERTY(QString position READ position NOTIFY changed)
    // A ConnectCardPart.Body and a ConnectCardPart.Footer value, each -1 without a card.
    Q_PROPERTY(int body READ body NOTIFY changed)
    Q_PROPERTY(int footer READ footer NOTIFY changed)
    Q_PROPERTY(QString waiting READ waiting NOTIFY changed)
    Q_PROPERTY(QString changeTitle READ changeTitle NOTIFY changed)
    Q_PROPERTY(bool offersSkip READ offersSkip NOTIFY changed)
    Q_PROPERTY(bool offersAnotherStore READ offersAnotherStore NOTIFY changed)
    Q_PROPERTY(QVariantList stores READ stores NOTIFY changed)
    Q_PROPERTY(QString missingStoreNote READ missingStoreNote NOTIFY changed)
    Q_PROPERTY(QVariantMap access READ access NOTIFY changed)
    Q_PROPERTY(QVariantList agentRows READ agentRows NOTIFY changed)
    Q_PROPERTY(QString agentsFailure READ agentsFailure NOTIFY changed)
    // How to go on later when no agent was found, under the header that says so; empty when one
    // was.
    Q_PROPERTY(QString noAgentsDetail READ noAgentsDetail NOTIFY changed)
    // The way on for a pick whose extension is not installed, under the header that says so;
    // empty otherwise.
    Q_PROPERTY(QString missingDetail READ missingDetail NOTIFY changed)
    Q_PROPERTY(nimbril::VeskValue hero READ hero NOTIFY changed)
    Q_PROPERTY(bool isSlow READ isSlow NOTIFY changed)
    Q_PROPERTY(QString slowTitle READ slowTitle NOTIFY changed)
    Q_PROPERTY(QString slowDetail READ slowDetail NOTIFY changed)
    Q_PROPERTY(bool hasTrouble READ hasTrouble NOTIFY changed)
    Q_PROPERTY(QString busySprite READ busySprite NOTIFY changed)
    // The typed preferences' form of the card's pick.
    Q_PROPERTY(QObject* entry READ entry CONSTANT)

public:
    // `firstRun` outlives this object: the host drops it before the onboarding goes.
    ConnectStepObject(FirstRun& firstRun, Scheduler& scheduler, QObject* parent = nullptr);
    ~ConnectStepObject() override;

    bool shown() const { return m_card.has_value(); }
    QString pickId() const;
    QString icon() const;
    QColor tint() const;
    QString title() const;
    QString hint() const;
    QString position() const;
    int body() const { return m_card ? int(m_card->body()) : -1; }
    int footer() const { return m_card ? int(m_card->footer()) : -1; }
    QString waiting() const;
    QString changeTitle() const;
    bool offersSkip() const { return m_card && m_card->offersSkip(); }
    bool offersAnotherStore() const { return m_card && m_card->offersAnotherStore(); }
    // {id, name, icon, installed} per store the sales pick can stand for, in order.
    QVariantList stores() const;
    // Said under the chooser once a store whose extension is not installed was pressed.
    QString missingStoreNote() const;
    // {owner, line, symbol} of the access way; empty when there is none.
    QVariantMap access() const;
    // {agent, name, symbol, line, control ("connect", "reconnect", "connected")} per found agent.
    QVariantList agentRows() const;
    QString agentsFailure() const;
    QString noAgentsDetail() const;
    QString missingDetail() const;
    VeskValue hero() const;
    bool isSlow() const { return m_step.isSlow(); }
    QString slowTitle() const;
    QString slowDetail() const;
    bool hasTrouble() const;
    QString busySprite() const;
    QObject* entry() const { return m_entry.get(); }

    Q_INVOKABLE void attach(bool waits) { m_step.attach(waits); }
    Q_INVOKABLE void detach() { m_step.detach(); }
    Q_INVOKABLE void skip() { m_firstRun.next(false); }
    Q_INVOKABLE void continueOn() { m_firstRun.next(true); }
    Q_INVOKABLE void anotherStore() { m_firstRun.chooseAnotherStore(); }
    Q_INVOKABLE void change() { m_firstRun.setEditingSettings(true); }
    // An installed store is chosen; one that is not says why none is there to choose.
    Q_INVOKABLE void chooseStore(const QString& id);
    Q_INVOKABLE void connectAgent(const QString& agent);
    Q_INVOKABLE void review();

    // The live cards or an agent's hooks changed.
    void sourcesChanged() { refresh(); }

signals:
    void changed();

private:
    void refresh();

    FirstRun& m_firstRun;
    ConnectStep m_step;
    std::optional<ConnectCard> m_card;
    std::optional<FirstRunPick::ID> m_head;
    std::unique_ptr<AgentsToConnect> m_agents;
    // The store last pressed whose extension is not installed; empty when none.
    std::string m_missingStore;
    std::unique_ptr<PreferenceEntryObject> m_entry;
    Subscription m_runObserver;
    LayoutStore& m_layouts;
    Subscription m_layoutObserver;
};

}  // namespace nimbril
