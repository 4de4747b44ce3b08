#pragma once

#include <QPointer>
#include <QQuickPaintedItem>
#include <QString>

class QQuickWindow;

namespace nimbril {

// A line beside a text field for a few seconds, saying why a paste put nothing in. It never
// covers what the field shows: in an empty field it takes the placeholder's place, otherwise it
// sits just below the field's shown part (above it where the window has no room below). It lies
// over the window's whole content, so no item that clips the field cuts it off, and it goes once
// the field's text changes (a key typed, a later paste that landed) or after a few seconds.
class PasteNotice final : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    // How long the line stays unless the field's text changes first.
    static constexpr int kShownMilliseconds = 4000;

    // For `field`, in place of the one it may show already.
    static void show(QQuickItem* field, const QString& text);
    // Takes away the line `field` shows, if any.
    static void dismiss(QQuickItem* field);
    // The line `field` shows; none when it shows none.
    static PasteNotice* of(const QQuickItem* field);

    QString text() const { return m_text; }
    void paint(QPainter* painter) override;

private:
    PasteNotice(QQuickItem* layer, QQuickItem* field, QString text);
    // Follows the field: where it shows now, and whether it still does.
    void place();
    Q_SLOT void leave();

    QPointer<QQuickItem> m_field;
    QPointer<QQuickWindow> m_window;
    QString m_text;
    // The width the whole line takes.
    qreal m_wholeWidth = 0;
    bool m_leaving = false;
};

}  // namespace nimbril
