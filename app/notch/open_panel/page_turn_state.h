#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/notch/open_panel/page_turn.h"

namespace nimbril {

// The open panel's page turn as QML draws it (PageTurn): in which phase it is, which page is drawn
// and by what motion it comes or goes. `leaves` and `comes` tell the view what to draw at once;
// the view answers `left()` and `came()` when their motions have run out. Main thread only.
class PageTurnState : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(Phase phase READ phase NOTIFY changed)
    Q_PROPERTY(Motion motion READ motion NOTIFY changed)
    // The page drawn, as OpenPanelPresenter::Page, and its key.
    Q_PROPERTY(int shownPage READ shownPage NOTIFY changed)
    Q_PROPERTY(QString shownKey READ shownKey NOTIFY changed)
    Q_PROPERTY(bool held READ held NOTIFY changed)
    Q_PROPERTY(bool animates READ animates WRITE setAnimates NOTIFY changed)
    Q_PROPERTY(bool reducesMotion READ reducesMotion WRITE setReducesMotion NOTIFY changed)

public:
    enum Phase {
        Resting = int(PageTurn::Phase::Resting),
        Leaving = int(PageTurn::Phase::Leaving),
        Coming = int(PageTurn::Phase::Coming)
    };
    Q_ENUM(Phase)
    enum Motion {
        None = int(PageMotion::None),
        Fade = int(PageMotion::Fade),
        FadeAndSlide = int(PageMotion::FadeAndSlide)
    };
    Q_ENUM(Motion)

    explicit PageTurnState(QObject* parent = nullptr);

    Q_INVOKABLE void begin(const QString& key, int page);
    Q_INVOKABLE void ask(const QString& key, int page);
    Q_INVOKABLE void left();
    Q_INVOKABLE void came();
    Q_INVOKABLE void hold();

    Phase phase() const { return Phase(int(m_turn.phase())); }
    Motion motion() const { return Motion(int(m_turn.motion())); }
    int shownPage() const { return int(m_turn.shown().kind); }
    QString shownKey() const { return QString::fromStdString(m_turn.shown().key); }
    bool held() const { return m_turn.held(); }
    bool animates() const { return m_turn.animates(); }
    void setAnimates(bool animates);
    bool reducesMotion() const { return m_turn.reducesMotion(); }
    void setReducesMotion(bool reduces);

signals:
    // The page shown leaves by its motion: the view stands it still and lets it go.
    void leaves();
    // The page shown, a new one, comes by its motion; what was drawn before goes at once.
    void comes();
    void changed();

private:
    void take(PageTurn::Step step);

    PageTurn m_turn;
};

}  // namespace nimbril
