#include "app/design/paste_notice.h"

#include <QFontMetricsF>
#include <QPainter>
#include <QPainterPath>
#include <QQuickWindow>
#include <QTimer>

#include <algorithm>

#include "app/design/fonts.h"
#include "app/design/typography.h"

namespace nimbril {
namespace {

constexpr qreal kHeight = 22;
constexpr qreal kInset = 8;
// Between the field and a line below or above it.
constexpr qreal kGap = 3;
const QColor kFill(44, 44, 48);

QFont noticeFont() { return Fonts::font(Typography::caption); }

// Where the line goes: the layer over the whole window, or the field itself where it is in none.
QQuickItem* layerOf(QQuickItem* field) {
    QQuickWindow* window = field->window();
    return window ? window->contentItem() : field;
}

// The part of `field` that shows, in `layer`'s coordinates: cut by every item around it that clips.
QRectF shownPart(const QQuickItem& field, const QQuickItem& layer) {
    QRectF shown = field.mapRectToItem(&layer, field.boundingRect());
    for (const QQuickItem* around = field.parentItem(); around && around != &layer; around = around->parentItem())
        if (around->clip()) shown &= around->mapRectToItem(&layer, around->boundingRect());
    return shown;
}

// Where the window shows anything, in its content's coordinates: a window that draws only an
// outline in it (the notch) says where that is.
QRectF room(const QQuickItem& layer) {
    QRectF whole = layer.boundingRect();
    if (const QQuickWindow* window = layer.window()) {
        const QRectF outline = window->property("outlineRect").toRectF();
        if (outline.isValid() && !outline.isEmpty()) {
            // Kept clear of the outline's rounded lower corners.
            const qreal corner = window->property("bottomRadius").toReal();
            whole &= outline.adjusted(corner, 0, -corner, 0);
        }
    }
    return whole;
}

}  // namespace

PasteNotice::PasteNotice(QQuickItem* layer, QQuickItem* field, QString text)
    : QQuickPaintedItem(layer),
      m_field(field),
      m_window(field->window()),
      m_text(std::move(text)),
      m_wholeWidth(QFontMetricsF(noticeFont()).horizontalAdvance(m_text) + 2 * kInset) {
    setObjectName(QStringLiteral("pasteNotice"));
    setZ(1e9);
    setAntialiasing(true);
    // Typed keys, a paste that landed, anything else that changes the text: the line has said
    // what it had to, and would otherwise cover what is new there.
    connect(field, SIGNAL(textChanged()), this, SLOT(leave()));
    connect(field, &QObject::destroyed, this, &PasteNotice::leave);
    if (m_window) connect(m_window, &QQuickWindow::afterAnimating, this, &PasteNotice::place);
    QTimer::singleShot(kShownMilliseconds, this, &PasteNotice::leave);
    place();
}

void PasteNotice::show(QQuickItem* field, const QString& text) {
    if (!field) return;
    dismiss(field);
    new PasteNotice(layerOf(field), field, text);
}

void PasteNotice::dismiss(QQuickItem* field) {
    if (PasteNotice* shown = of(field)) shown->leave();
}

PasteNotice* PasteNotice::of(const QQuickItem* field) {
    if (!field) return nullptr;
    const QQuickItem* layer = layerOf(const_cast<QQuickItem*>(field));
    for (QQuickItem* child : layer->childItems())
        if (auto* notice = qobject_cast<PasteNotice*>(child); notice && notice->m_field == field && !notice->m_leaving)
            return notice;
    return nullptr;
}

void PasteNotice::leave() {
    if (m_leaving) return;
    m_leaving = true;
    setVisible(false);
    deleteLater();
}

void PasteNotice::place() {
    if (m_leaving) return;
    QQuickItem* layer = parentItem();
    if (!m_field || !layer || !m_field->isVisible() || m_field->window() != m_window) return leave();
    const QRectF shown = shownPart(*m_field, *layer);
    const QRectF free = room(*layer);
    if (shown.isEmpty() || free.isEmpty()) {
        setVisible(false);
        return;
    }
    QRectF box;
    if (m_field->property("length").toInt() == 0 && shown.left() + m_wholeWidth <= free.right()) {
        // Nothing typed to hide: the line starts where the text would, over the placeholder. An
        // empty field's item is often only as wide as its caret, so the line runs on to the right.
        const qreal height = std::clamp(shown.height(), 18.0, kHeight);
        box = QRectF(shown.left(), shown.top() + (std::min(shown.height(), kHeight) - height) / 2,
                     std::max(m_wholeWidth, shown.width()), height);
    } else {
        const qreal width = std::min(m_wholeWidth, free.width());
        const qreal left = std::clamp(shown.left(), free.left(), free.right() - width);
        qreal top = shown.bottom() + kGap;
        if (top + kHeight > free.bottom()) top = shown.top() - kGap - kHeight;
        // A field as tall as its window: the lowest line it has.
        if (top < free.top()) top = free.bottom() - kHeight;
        box = QRectF(left, top, width, kHeight);
    }
    setPosition(box.topLeft());
    setSize(box.size());
    setVisible(true);
}

void PasteNotice::paint(QPainter* painter) {
    const QRectF box = boundingRect();
    QPainterPath shape;
    shape.addRoundedRect(box, 6, 6);
    painter->fillPath(shape, kFill);
    const QFont font = noticeFont();
    painter->setFont(font);
    painter->setPen(QColor(255, 255, 255, 230));
    const QRectF line = box.adjusted(kInset, 0, -kInset, 0);
    const QString shown = QFontMetricsF(font).elidedText(m_text, Qt::ElideRight, line.width());
    painter->drawText(line, Qt::AlignVCenter | Qt::AlignLeft, shown);
}

}  // namespace nimbril
