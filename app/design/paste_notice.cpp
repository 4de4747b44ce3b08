#include "app/design/paste_notice.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QTimer>

#include "app/design/fonts.h"
#include "app/design/typography.h"

namespace nimbril {
namespace {

constexpr qreal kHeight = 24;
constexpr qreal kInset = 8;

}  // namespace

PasteNotice::PasteNotice(QQuickItem* field, QString text) : QQuickPaintedItem(field), m_text(std::move(text)) {
    setObjectName(QStringLiteral("pasteNotice"));
    setZ(1e6);
    setAntialiasing(true);
    const auto fit = [this, field] {
        setWidth(field->width());
        setHeight(std::min<qreal>(kHeight, std::max<qreal>(field->height(), 18)));
    };
    fit();
    connect(field, &QQuickItem::widthChanged, this, fit);
    connect(field, &QQuickItem::heightChanged, this, fit);
    QTimer::singleShot(kShownMilliseconds, this, &QObject::deleteLater);
}

void PasteNotice::show(QQuickItem* field, const QString& text) {
    if (!field) return;
    for (QQuickItem* child : field->childItems())
        if (qobject_cast<PasteNotice*>(child)) child->deleteLater();
    new PasteNotice(field, text);
}

void PasteNotice::paint(QPainter* painter) {
    const QRectF box = boundingRect();
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    painter->fillPath(shape, QColor(44, 44, 48, 240));
    const QFont font = Fonts::font(Typography::caption);
    painter->setFont(font);
    painter->setPen(QColor(255, 255, 255, 230));
    const QRectF line = box.adjusted(kInset, 0, -kInset, 0);
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, line.width());
    painter->drawText(line, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

}  // namespace nimbril
