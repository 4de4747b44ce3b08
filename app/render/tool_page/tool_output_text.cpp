#include "app/render/tool_page/tool_output_text.h"

#include <QFontMetricsF>
#include <QQuickTextDocument>

#include <algorithm>
#include <cmath>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>
#include <QTextDocument>
#include <QVariantMap>

namespace nimbril {

void ToolOutputText::mark(QQuickTextDocument* document, const QVariantList& stretches, const QColor& accent,
                          const QColor& primary) const {
    if (!document || !document->textDocument()) return;
    QTextDocument* text = document->textDocument();
    const qlonglong end = text->characterCount() - 1;
    for (const QVariant& item : stretches) {
        const QVariantMap stretch = item.toMap();
        const qlonglong start = stretch.value("start").toLongLong();
        const qlonglong length = stretch.value("length").toLongLong();
        if (start < 0 || length < 1 || start > end || length > end - start) continue;
        QColor background = accent;
        background.setAlphaF(static_cast<float>(stretch.value("opacity").toDouble()));
        QTextCharFormat format;
        format.setBackground(background);
        format.setForeground(primary);
        QTextCursor cursor(text);
        cursor.setPosition(static_cast<int>(start));
        cursor.setPosition(static_cast<int>(start + length), QTextCursor::KeepAnchor);
        cursor.mergeCharFormat(format);
    }
}

double ToolOutputText::nameColumn(const QVariantList& rows, const QFont& font) const {
    const QFontMetricsF metrics(font);
    double widest = 0;
    for (const QVariant& row : rows)
        widest = std::max(widest, metrics.horizontalAdvance(row.toMap().value(QStringLiteral("name")).toString()));
    return std::clamp(std::ceil(widest), 72.0, 168.0);
}

void ToolOutputText::spaceLines(QQuickTextDocument* document, double points) const {
    if (!document || !document->textDocument()) return;
    QTextCursor cursor(document->textDocument());
    cursor.select(QTextCursor::Document);
    QTextBlockFormat format;
    format.setLineHeight(points, QTextBlockFormat::LineDistanceHeight);
    cursor.mergeBlockFormat(format);
}

}  // namespace nimbril
