#pragma once

#include <QColor>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "app/platform/subscription.h"

namespace nimbril {

class FirstRunStageObject;

// The pick beat as its view reads and steers it: the twelve tiles in display order, each with
// whether it is chosen and the live card it glances at, and the footer button's title.
class PickBeatModel : public QObject {
    Q_OBJECT
    QML_ELEMENT
    // The playing onboarding's view object (FirstRunStageObject).
    Q_PROPERTY(QObject* stage READ stage WRITE setStage NOTIFY changed)
    // Each {id, title, detail, icon, tint, found, chosen, installed, preview}; `installed` is
    // false while the pick names an extension that is not installed; `preview` is a vesk, not
    // valid when the tile shows the pick's symbol.
    Q_PROPERTY(QVariantList tiles READ tiles NOTIFY changed)
    Q_PROPERTY(QString continueTitle READ continueTitle NOTIFY changed)
    Q_PROPERTY(QString sprite READ sprite NOTIFY changed)
    Q_PROPERTY(QColor petColor READ petColor NOTIFY changed)

public:
    explicit PickBeatModel(QObject* parent = nullptr);
    ~PickBeatModel() override;

    QObject* stage() const;
    void setStage(QObject* stage);
    QVariantList tiles() const;
    QString continueTitle() const;
    QString sprite() const;
    QColor petColor() const;

    Q_INVOKABLE void toggle(const QString& id);
    Q_INVOKABLE void advance();
    Q_INVOKABLE void skip();

signals:
    void changed();

private:
    QPointer<FirstRunStageObject> m_stage;
    Subscription m_cardsObserver;
};

}  // namespace nimbril
