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

    // One `inlineRun` per run, in order: plain words and whole code spans.
    Q_INVOKABLE QVariantList runs(const QString& text) const;
    Q_INVOKABLE double maxHeight(int maxLines, double fontSize) const;
};

// A run of inline code text: a plain word or a whole code span.
class InlineRunValue {
    Q_GADGET
    QML_VALUE_TYPE(inlineRun)
    Q_PROPERTY(bool code MEMBER code CONSTANT)
    Q_PROPERTY(QString text MEMBER text CONSTANT)

public:
    bool code = false;
    QString text;

    friend bool operator==(const InlineRunValue&, const InlineRunValue&) = default;
};

}  // namespace nimbril
