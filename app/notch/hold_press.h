#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "app/notch/hold_to_confirm.h"

namespace nimbril {

class NotchViewModel;

// The hold-or-press-twice rule of one destructive or confirming button, for QML: the button
// feeds it the pointer and performs on `confirmed`. Arming goes through the notch's model
// under the card's and the action's key; without a model a short press never confirms.
// Time comes from the QML module's clock and scheduler.
class HoldPress : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(QString veskId MEMBER m_veskID NOTIFY keyChanged)
    Q_PROPERTY(QString actionKey MEMBER m_actionKey NOTIFY keyChanged)
    Q_PROPERTY(bool holding READ holding NOTIFY holdingChanged)
    Q_PROPERTY(double holdSeconds READ holdSeconds CONSTANT)

public:
    explicit HoldPress(QObject* parent = nullptr);
    ~HoldPress() override;

    QObject* model() const;
    void setModel(QObject* model);
    bool holding() const { return m_holding; }
    double holdSeconds() const { return HoldToConfirm::kHoldSeconds; }

    // The pointer is down, or moved while down, by (dx, dy) from where it went down.
    Q_INVOKABLE void moved(double dx, double dy);
    Q_INVOKABLE void ended();

signals:
    void modelChanged();
    void keyChanged();
    void holdingChanged();
    // Perform the action now, once.
    void confirmed();

private:
    QPointer<NotchViewModel> m_model;
    QString m_veskID;
    QString m_actionKey;
    bool m_holding = false;
    std::unique_ptr<HoldToConfirm> m_hold;
};

}  // namespace nimbril
