#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/layout/arrangement.h"
#include "app/layout/layout_store.h"
#include "app/model/store/vesk_store.h"
#include "app/notch/arrangement_values.h"
#include "app/notch/ear_chip_look_value.h"

namespace nimbril {

class NotchData;
class NotchViewModel;

// What the ears beside the closed notch show besides their chips: each chip's label, tint and
// look under the current layout, the overflow dots, the spoken summary, and the measured
// widths that go to the notch's model with their signature. Follows the cards and the layout.
class EarsPresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("A notch makes the presenter of its ears.")
    Q_PROPERTY(int leftDots READ leftDots NOTIFY changed)
    Q_PROPERTY(int rightDots READ rightDots NOTIFY changed)
    Q_PROPERTY(bool leftDotsWantAttention READ leftDotsWantAttention NOTIFY changed)
    Q_PROPERTY(bool rightDotsWantAttention READ rightDotsWantAttention NOTIFY changed)
    Q_PROPERTY(QString accessibilityLabel READ accessibilityLabel NOTIFY changed)
    // Counts every change, so a binding that calls look() follows the layout and the cards.
    Q_PROPERTY(int revision READ revision NOTIFY changed)

public:
    // Both must outlive the presenter; `model` may be null (nothing is reported).
    EarsPresenter(const NotchData& data, NotchViewModel* model, QObject* parent = nullptr);
    ~EarsPresenter() override;

    int leftDots() const;
    int rightDots() const;
    bool leftDotsWantAttention() const;
    bool rightDotsWantAttention() const;
    QString accessibilityLabel() const;
    int revision() const { return m_revision; }

    Q_INVOKABLE EarChipLookValue look(const EarChipValue& chip) const;
    // A laid-out width of one ear's chips (side 0 left, 1 right).
    Q_INVOKABLE void report(int side, double width);

    // Reads the cards and the layout again.
    void refresh();

signals:
    void changed();

private:
    const NotchData& m_data;
    QPointer<NotchViewModel> m_model;
    int m_revision = 0;
    Arrangement m_arrangement;
    NotchLayout m_layout;
    Subscription m_storeObserver;
    Subscription m_layoutObserver;
};

}  // namespace nimbril
