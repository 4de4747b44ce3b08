#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/model/store/vesk.h"

namespace nimbril {

// A stored card as QML holds it: a value that shares the store's immutable card, so views
// receive cards by value and never change them. Components take it as
// `required property vesk vesk` and pass it back to C++ rules whole.
class VeskValue {
    Q_GADGET
    QML_VALUE_TYPE(vesk)
    Q_PROPERTY(bool isValid READ isValid CONSTANT)
    Q_PROPERTY(QString id READ id CONSTANT)
    Q_PROPERTY(QString title READ title CONSTANT)
    Q_PROPERTY(QVariant subtitle READ subtitle CONSTANT)
    Q_PROPERTY(int state READ state CONSTANT)
    Q_PROPERTY(bool needsAttention READ needsAttention CONSTANT)
    Q_PROPERTY(double stateChangedAt READ stateChangedAt CONSTANT)
    Q_PROPERTY(QString sourceId READ sourceId CONSTANT)
    Q_PROPERTY(QString artwork READ artwork CONSTANT)
    Q_PROPERTY(QString sourceTitle READ sourceTitle CONSTANT)
    Q_PROPERTY(double receivedAt READ receivedAt CONSTANT)
    Q_PROPERTY(QVariantList facts READ facts CONSTANT)
    Q_PROPERTY(int buttonCount READ buttonCount CONSTANT)

public:
    VeskValue() = default;
    explicit VeskValue(VeskPtr vesk) : m_vesk(std::move(vesk)) {}

    const Vesk* get() const { return m_vesk.get(); }
    const VeskPtr& pointer() const { return m_vesk; }

    bool isValid() const { return bool(m_vesk); }
    QString id() const;
    QString title() const;
    // The payload's subtitle as it came, empty included; undefined when it has none.
    QVariant subtitle() const;
    // The effective state (a VeskState value): stale for an aged unfinished card.
    int state() const;
    bool needsAttention() const;
    double stateChangedAt() const;
    double receivedAt() const { return m_vesk ? m_vesk->receivedAt : 0; }
    QString sourceId() const;
    // The cover image's URL of a media card; empty when there is none.
    QString artwork() const;
    QString sourceTitle() const;
    // The payload's facts, as `fact` values.
    QVariantList facts() const;
    // How many buttons the card shows.
    int buttonCount() const;
    // Whether a press of the action with this key is still being handled by the card's producer.
    Q_INVOKABLE bool isPressed(const QString& actionKey) const;

    // The same stored card: the store makes a new one for every change.
    friend bool operator==(const VeskValue& a, const VeskValue& b) { return a.m_vesk == b.m_vesk; }

private:
    VeskPtr m_vesk;
};

}  // namespace nimbril
