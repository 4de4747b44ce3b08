#pragma once

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/vesk_icon_look.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A card icon's look as VeskIcon.qml draws it.
class VeskIconLookValue {
    Q_GADGET
    QML_VALUE_TYPE(veskIconLook)
    // A VeskIcons::Content value.
    Q_PROPERTY(int content READ content CONSTANT)
    Q_PROPERTY(double side MEMBER side CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(QString spriteName MEMBER spriteName CONSTANT)
    Q_PROPERTY(double spriteHeight MEMBER spriteHeight CONSTANT)
    Q_PROPERTY(double markSize MEMBER markSize CONSTANT)
    Q_PROPERTY(bool hasBadge MEMBER hasBadge CONSTANT)
    Q_PROPERTY(QString badgeSymbol MEMBER badgeSymbol CONSTANT)
    Q_PROPERTY(int badgeTone MEMBER badgeTone CONSTANT)
    Q_PROPERTY(double badgeSize MEMBER badgeSize CONSTANT)
    Q_PROPERTY(double badgeOffset MEMBER badgeOffset CONSTANT)
    Q_PROPERTY(bool ringActive MEMBER ringActive CONSTANT)

public:
    VeskIconLookValue() = default;
    explicit VeskIconLookValue(const VeskIconLook& look);

    int content() const { return int(kind); }

    IconContent kind = IconContent::Symbol;
    double side = 0;
    QString symbol;
    QString spriteName;
    double spriteHeight = 0;
    double markSize = 0;
    bool hasBadge = false;
    QString badgeSymbol;
    int badgeTone = 0;
    double badgeSize = 0;
    double badgeOffset = 0;
    bool ringActive = false;

    friend bool operator==(const VeskIconLookValue&, const VeskIconLookValue&) = default;
};

// The rules of the card icon for QML.
class VeskIconsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(VeskIcons)
    QML_SINGLETON

public:
    // IconContent: what an icon draws (VeskIconLookValue::content).
    enum Content {
        Artwork = int(IconContent::Artwork),
        Sprite = int(IconContent::Sprite),
        StateMark = int(IconContent::StateMark),
        Blank = int(IconContent::Blank),
        Symbol = int(IconContent::Symbol)
    };
    Q_ENUM(Content)

    static VeskIconsQml* create(QQmlEngine*, QJSEngine*);

    // An invalid card looks like a card without icon: the outline of "circle.fill".
    Q_INVOKABLE VeskIconLookValue look(const VeskValue& vesk, double size, bool badge, bool showsState,
                                       bool continuesRun, bool artworkCached) const;
};

}  // namespace nimbril
