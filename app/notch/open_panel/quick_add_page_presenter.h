#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include <vector>

#include "app/notch/open_panel/field_focus_sequence.h"

namespace nimbril {

class NotchData;
class NotchViewModel;
class ViewInteractions;

// What the quick-add page draws: the target chips, the field's symbol and placeholder, the
// footer, or the empty state with the two sources it offers to place; the field's focus
// sequence. Recomputed from the cards, the layout and the chosen target while the page is
// shown. Main thread only.
class QuickAddPagePresenter : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_UNCREATABLE("The open panel makes its quick-add page.")
    Q_PROPERTY(bool hasTarget READ hasTarget NOTIFY changed)
    Q_PROPERTY(bool showsPicker READ showsPicker NOTIFY changed)
    // Each {id, title, vesk, isSelected}, in target order.
    Q_PROPERTY(QVariantList chips READ chips NOTIFY changed)
    Q_PROPERTY(QString symbol READ symbol NOTIFY changed)
    Q_PROPERTY(QString placeholder READ placeholder NOTIFY changed)
    Q_PROPERTY(QString addsTo READ addsTo NOTIFY changed)
    Q_PROPERTY(QString nextHint READ nextHint NOTIFY changed)
    Q_PROPERTY(QString escapeHint READ escapeHint CONSTANT)
    Q_PROPERTY(QString emptyText READ emptyText CONSTANT)
    // The empty state's buttons: each {id, title, icon} of the built-in checklist and notes.
    Q_PROPERTY(QVariantList sources READ sources NOTIFY changed)

public:
    // All must outlive this.
    QuickAddPagePresenter(NotchData& data, NotchViewModel& model, Scheduler& scheduler, ViewInteractions& interactions,
                          QObject* parent = nullptr);
    ~QuickAddPagePresenter() override;

    bool hasTarget() const { return m_hasTarget; }
    bool showsPicker() const { return m_showsPicker; }
    QVariantList chips() const { return m_chips; }
    QString symbol() const { return m_symbol; }
    QString placeholder() const { return m_placeholder; }
    QString addsTo() const { return m_addsTo; }
    QString nextHint() const { return m_nextHint; }
    QString escapeHint() const;
    QString emptyText() const;
    QVariantList sources() const { return m_sources; }

    // Recomputes while `active` (the page is the open panel's); computes nothing while it is not.
    // A page that stops being the panel's keeps what it showed while it fades out, and its field
    // hands over what was typed at once.
    void follow(bool active);
    // A page of this presenter went: what it showed is let go unless the page is the panel's again.
    Q_INVOKABLE void released();
    // The page came on screen: it takes the keyboard.
    Q_INVOKABLE void shown();
    Q_INVOKABLE void fieldShown();
    Q_INVOKABLE void fieldHidden();
    // A chip pressed.
    Q_INVOKABLE void choose(const QString& id);
    // An empty state's button: the source placed at the panel's end at its default size.
    Q_INVOKABLE void addSource(const QString& id);

    void refresh();

signals:
    void changed();
    void focusRequested();
    // The keys typed early are in: the caret goes after them.
    void caretToEnd();

private:
    NotchData& m_data;
    NotchViewModel& m_model;
    QPointer<ViewInteractions> m_interactions;
    // Gives the field focus, then the keys typed while it had none.
    void handOver();

    FieldFocusSequence m_focus;
    // The page's field is on screen.
    bool m_fieldShown = false;
    std::vector<QMetaObject::Connection> m_connections;
    bool m_active = false;

    bool m_hasTarget = false;
    bool m_showsPicker = false;
    QVariantList m_chips;
    QString m_symbol;
    QString m_placeholder;
    QString m_addsTo;
    QString m_nextHint;
    QVariantList m_sources;
};

}  // namespace nimbril
