#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A note as its read-only forms show it: the whole text, whether it is edited in place, the
// placeholder the card sets (undefined for none), whether it is empty, and the texts of the
// glance, the tile (three lines), the card (six), the row's detail and the hero.
class NoteLookValue {
    Q_GADGET
    QML_VALUE_TYPE(noteLook)
    Q_PROPERTY(QString text MEMBER text CONSTANT)
    Q_PROPERTY(bool editable MEMBER editable CONSTANT)
    Q_PROPERTY(QVariant placeholder MEMBER placeholder CONSTANT)
    Q_PROPERTY(bool isEmpty MEMBER isEmpty CONSTANT)
    Q_PROPERTY(QString glance MEMBER glance CONSTANT)
    Q_PROPERTY(QString tile MEMBER tile CONSTANT)
    Q_PROPERTY(QString card MEMBER card CONSTANT)
    Q_PROPERTY(QString rowDetail MEMBER rowDetail CONSTANT)
    Q_PROPERTY(QString heroText MEMBER heroText CONSTANT)

public:
    QString text;
    bool editable = false;
    QVariant placeholder;
    bool isEmpty = false;
    QString glance;
    QString tile;
    QString card;
    QString rowDetail;
    QString heroText;

    friend bool operator==(const NoteLookValue&, const NoteLookValue&) = default;
};

// The rules of the note views for QML: what the read-only forms show, the note page's
// height, typed entry and copy button, and the "edit" press a page sends.
class NoteViewsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NoteViews)
    QML_SINGLETON
    Q_PROPERTY(double fontSize READ fontSize CONSTANT)
    Q_PROPERTY(double lineSpacing READ lineSpacing CONSTANT)
    Q_PROPERTY(double padTop READ padTop CONSTANT)
    Q_PROPERTY(double padBottom READ padTop CONSTANT)
    Q_PROPERTY(double padLeading READ padLeading CONSTANT)
    Q_PROPERTY(double padTrailing READ padTrailing CONSTANT)

public:
    static NoteViewsQml* create(QQmlEngine*, QJSEngine*);

    double fontSize() const;
    double lineSpacing() const;
    // The page's padding around its text; top and bottom are alike.
    double padTop() const;
    double padLeading() const;
    double padTrailing() const;

    // Empty for a card that is not a note.
    Q_INVOKABLE NoteLookValue look(const VeskValue& vesk) const;
    // The press a page sends with its whole text: "edit", labelled "Save".
    Q_INVOKABLE ActionValue editAction() const;
    // `written` is the editor's last reported height, or undefined before the first.
    Q_INVOKABLE double pageHeight(const QVariant& written, const QString& draft, bool onCard, double lineHeight) const;
    Q_INVOKABLE bool takesTyped(bool onCard, const QString& cardEntryID, const QString& openID,
                                const QString& veskID) const;
    // The typed text to put on top, or undefined.
    Q_INVOKABLE QVariant typed(bool takesTyped, bool isFilteringEntries, const QString& query) const;
    // The copy button's top inside the page, or undefined when the line is out of sight.
    Q_INVOKABLE QVariant copyButtonTop(double lineTop, double lineHeight, double areaHeight) const;
    // {start, text} of the paragraph around a character, or undefined for a blank one.
    Q_INVOKABLE QVariant paragraphAt(const QString& text, int position) const;
    Q_INVOKABLE double edgeFade(double viewHeight) const;
    // Opens a link through the module's opener when the view has no interactions bundle.
    Q_INVOKABLE void open(const QString& url) const;
};

}  // namespace nimbril
