#pragma once

#include "app/onboarding/first_run/first_run.h"

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <QVariantList>

#include <memory>
#include <optional>
#include <string>

namespace nimbril {

// The playing onboarding as the notch's views read and steer it: the beat, the connect step's
// current pick, and the buttons that move it on. The stage's own views read the model further.
class FirstRunStageObject final : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString beat READ beat NOTIFY changed)
    Q_PROPERTY(bool isAway READ isAway NOTIFY changed)
    Q_PROPERTY(bool hatched READ hatched NOTIFY changed)
    Q_PROPERTY(QString connecting READ connecting NOTIFY changed)
    Q_PROPERTY(int queueLeft READ queueLeft NOTIFY changed)
    Q_PROPERTY(int queueCount READ queueCount NOTIFY changed)
    Q_PROPERTY(QStringList chosen READ chosen NOTIFY changed)
    Q_PROPERTY(QColor hatchTint READ hatchTint NOTIFY changed)
    Q_PROPERTY(QColor petTint READ petTint NOTIFY changed)
    Q_PROPERTY(QString earSprite READ earSprite NOTIFY changed)
    Q_PROPERTY(QString cheerSprite READ cheerSprite NOTIFY changed)
    Q_PROPERTY(QVariantList leftEar READ leftEar NOTIFY changed)
    Q_PROPERTY(QVariantList rightEar READ rightEar NOTIFY changed)
    Q_PROPERTY(QObject* connectStep READ connectStep NOTIFY changed)
    Q_PROPERTY(bool usedHotkey READ usedHotkey NOTIFY changed)
    Q_PROPERTY(bool opensAtLogin READ opensAtLogin WRITE setOpensAtLogin NOTIFY changed)
    Q_PROPERTY(QString coachSprite READ coachSprite NOTIFY changed)
    Q_PROPERTY(QStringList hotKeyCaps READ hotKeyCaps NOTIFY changed)

public:
    // `firstRun` outlives this object's use: the host drops it before the onboarding goes.
    explicit FirstRunStageObject(FirstRun& firstRun, QObject* parent = nullptr);
    ~FirstRunStageObject() override;

    // The onboarding itself, for the beats' own view models.
    FirstRun& model() const { return m_firstRun; }

    QString beat() const;
    bool isAway() const { return m_firstRun.isAway(); }
    bool hatched() const { return m_firstRun.hatched(); }
    // The title of the pick being connected; empty outside the connect step.
    QString connecting() const;
    int queueLeft() const { return static_cast<int>(m_firstRun.queue().size()); }
    int queueCount() const;
    QStringList chosen() const;
    // The colour of the egg's spots.
    QColor hatchTint() const;
    // The pet's colour: its tint in the layout, else the primary text colour.
    QColor petTint() const;
    // The first four items of each ear the onboarding has placed, as the stage's ear row shows
    // them: {key, symbol, pet}.
    QVariantList leftEar() const;
    QVariantList rightEar() const;
    // The pet in its look beside the notch: calm in the egg, loving once hatched.
    QString earSprite() const;
    // The pet in its look as it rises out of the shells.
    QString cheerSprite() const;

    // The connect step's own object, which the host makes beside this one.
    QObject* connectStep() const { return m_connectStep; }
    void setConnectStep(QObject* step) {
        m_connectStep = step;
        emit changed();
    }

    // The last beat's coach: whether the hot key was pressed, the login-item choice, the pet
    // cheering until the hot key was used and loving after, and the hot key as keycaps (none
    // without a hot key).
    bool usedHotkey() const { return m_firstRun.usedHotkey(); }
    bool opensAtLogin() const { return m_firstRun.opensAtLogin(); }
    void setOpensAtLogin(bool value) { m_firstRun.setOpensAtLogin(value); }
    QString coachSprite() const;
    QStringList hotKeyCaps() const { return m_hotKeyCaps; }
    // The hot key that shows and hides the notch as a person reads it; none when unset.
    void setHotKey(const std::optional<std::string>& displayText);

    // The hello beat's wait for the hatch ran out (or was cut short).
    Q_INVOKABLE void hatch() { m_firstRun.hatch(); }
    // The stage's content at this beat is this tall.
    Q_INVOKABLE void measured(double height);

    // The step's continue button, as Return.
    Q_INVOKABLE void advance() { m_firstRun.advance(); }
    // The connect step's "Skip" for its current pick: dropped, on to the next.
    Q_INVOKABLE void skipPick() { m_firstRun.next(false); }
    // "Skip Setup": ends the onboarding, keeping what was chosen.
    Q_INVOKABLE void skipSetup() { m_firstRun.skip(); }

signals:
    void changed();

private:
    FirstRun& m_firstRun;
    QPointer<QObject> m_connectStep;
    QStringList m_hotKeyCaps;
    Subscription m_runObserver;
    // The ear row and the pet's tint follow the layout as the onboarding places into it.
    LayoutStore& m_layouts;
    Subscription m_layoutObserver;
};

}  // namespace nimbril
