#include "app/design/field_paste_filter.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QQuickItem>

#include "app/design/text_entry_qml.h"

namespace nimbril {
namespace {

// A field a person can type into.
QQuickItem* editableField(QObject* watched) {
    auto* item = qobject_cast<QQuickItem*>(watched);
    if (!item || !(item->inherits("QQuickTextInput") || item->inherits("QQuickTextEdit"))) return nullptr;
    if (!item->isEnabled() || item->property("readOnly").toBool()) return nullptr;
    return item;
}

}  // namespace

bool FieldPasteFilter::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
        case QEvent::KeyPress: {
            if (!static_cast<QKeyEvent*>(event)->matches(QKeySequence::Paste)) return false;
            QQuickItem* field = editableField(watched);
            if (!field) return false;
            event->accept();
            TextEntryQml::instance().paste(field, false, -1);
            return true;
        }
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonRelease: {
            const auto* mouse = static_cast<QMouseEvent*>(event);
            if (mouse->button() != Qt::MiddleButton) return false;
            QClipboard* clipboard = QGuiApplication::clipboard();
            if (!clipboard || !clipboard->supportsSelection()) return false;
            QQuickItem* field = editableField(watched);
            if (!field) return false;
            const bool single = field->inherits("QQuickTextInput");
            // A single-line field puts its cursor where it was pressed, and pastes on the release;
            // a many-line one pastes where it is pressed.
            if (single && event->type() == QEvent::MouseButtonPress) return false;
            event->accept();
            if (event->type() == QEvent::MouseButtonRelease && !single) return true;
            int at = field->property("cursorPosition").toInt();
            if (!single) {
                const QPointF point = mouse->position();
                QMetaObject::invokeMethod(field, "positionAt", Q_RETURN_ARG(int, at), Q_ARG(qreal, point.x()),
                                          Q_ARG(qreal, point.y()));
                field->forceActiveFocus(Qt::MouseFocusReason);
            }
            TextEntryQml::instance().paste(field, true, at);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace nimbril
