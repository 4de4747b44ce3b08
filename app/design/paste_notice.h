#pragma once

#include <QQuickPaintedItem>
#include <QString>

namespace nimbril {

// A line over a text field for a few seconds, saying why a paste put nothing in. It sits on the
// field itself, so that it shows wherever the field does, in every window, whatever draws it.
class PasteNotice final : public QQuickPaintedItem {
    Q_OBJECT
    Q_PROPERTY(QString text READ text CONSTANT)

public:
    // How long the line stays, unless the field is pasted into again.
    static constexpr int kShownMilliseconds = 4000;

    // Over `field`, in place of the one it may show already.
    static void show(QQuickItem* field, const QString& text);

    QString text() const { return m_text; }
    void paint(QPainter* painter) override;

private:
    PasteNotice(QQuickItem* field, QString text);
    QString m_text;
};

}  // namespace nimbril
