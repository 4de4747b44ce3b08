#pragma once

#include <QObject>
#include <QString>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// Inline code text for QML: the runs a text is cut into at its backticks, and how tall its
// lines may grow.
class InlineCodeQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(InlineCode)
    QML_SINGLETON

public:
    static InlineCodeQml* create(QQmlEngine*, QJSEngine*);

    // One {code, text} per run, in order: plain words and whole code spans.
    Q_INVOKABLE QVariantList runs(const QString& text) const;
    Q_INVOKABLE double maxHeight(int maxLines, double fontSize) const;
};

}  // namespace nimbril
