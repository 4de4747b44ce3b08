#pragma once

#include <QObject>
#include <QPointer>
#include <QQuickItem>
#include <QtQml/qqmlregistration.h>

#include <memory>

#include "app/render/components/vesk_value.h"
#include "app/render/layouts/clips/entry_filter.h"
#include "app/render/layouts/clips/focus_sequence.h"

namespace nimbril {

// Drives a clip filter over the notch's view model (`model`: entryQuery, isFilteringEntries,
// filterFieldReady, entrySelection); the view reports what it says to the interactions bundle.
// It also gives a newly shown field the keyboard; the field's leaving the screen stops that
// for good.
class ClipFilterDriver : public QObject {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QObject* model READ model WRITE setModel NOTIFY modelChanged)
    Q_PROPERTY(VeskValue vesk READ vesk WRITE setVesk NOTIFY veskChanged)

public:
    explicit ClipFilterDriver(QObject* parent = nullptr);
    ~ClipFilterDriver() override;

    QObject* model() const { return m_model; }
    void setModel(QObject* model);
    VeskValue vesk() const { return m_vesk; }
    void setVesk(const VeskValue& vesk);

    // Starts filtering; the view then asks for the keyboard.
    Q_INVOKABLE void begin();
    // Escape; true when it ended filtering and the view gives the keyboard back.
    Q_INVOKABLE bool exit();
    // An arrow key's step; always taken.
    Q_INVOKABLE bool move(int step);
    Q_INVOKABLE void queryChanged();
    // The index of the matching clip that Return uses.
    Q_INVOKABLE int returnIndex() const;
    Q_INVOKABLE void startFocus(QQuickItem* field);
    Q_INVOKABLE void stopFocus();

signals:
    void modelChanged();
    void veskChanged();

private:
    EntryFilterState read() const;
    void write(const EntryFilterState& state);
    std::size_t matches() const;

    QPointer<QObject> m_model;
    VeskValue m_vesk;
    std::unique_ptr<FocusSequence> m_focus;
};

}  // namespace nimbril
