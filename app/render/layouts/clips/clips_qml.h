#pragma once

#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>

#include "app/render/components/action_value.h"
#include "app/render/components/vesk_value.h"

class QJSEngine;
class QQmlEngine;

namespace nimbril {

// A clip as its row shows it. `kind` is "text", "link", "image" or "files"; `app` is empty when
// none is known; `thumbnail` a data URL and `file` a file URL, each empty for none; `copy`,
// `tool` and `remove` are the row's three presses.
class ClipEntryValue {
    Q_GADGET
    QML_VALUE_TYPE(clipEntry)
    Q_PROPERTY(QString id MEMBER id CONSTANT)
    Q_PROPERTY(QString kind MEMBER kind CONSTANT)
    Q_PROPERTY(QString preview MEMBER preview CONSTANT)
    Q_PROPERTY(QString app MEMBER app CONSTANT)
    Q_PROPERTY(double copiedAt MEMBER copiedAt CONSTANT)
    Q_PROPERTY(QString thumbnail MEMBER thumbnail CONSTANT)
    Q_PROPERTY(QString file MEMBER file CONSTANT)
    Q_PROPERTY(bool hasTool MEMBER hasTool CONSTANT)
    Q_PROPERTY(QString toolTitle MEMBER toolTitle CONSTANT)
    Q_PROPERTY(bool isPrivate MEMBER isPrivate CONSTANT)
    Q_PROPERTY(QString symbol MEMBER symbol CONSTANT)
    Q_PROPERTY(bool middleElide MEMBER middleElide CONSTANT)
    Q_PROPERTY(nimbril::ActionValue copy MEMBER copy CONSTANT)
    Q_PROPERTY(nimbril::ActionValue tool MEMBER tool CONSTANT)
    Q_PROPERTY(nimbril::ActionValue remove MEMBER remove CONSTANT)

public:
    QString id;
    QString kind;
    QString preview;
    QString app;
    double copiedAt = 0;
    QString thumbnail;
    QString file;
    bool hasTool = false;
    QString toolTitle;
    bool isPrivate = false;
    QString symbol;
    bool middleElide = false;
    ActionValue copy;
    ActionValue tool;
    ActionValue remove;

    friend bool operator==(const ClipEntryValue&, const ClipEntryValue&) = default;
};

// A clips card as its views draw it. `countText` is the count grouped for the locale; `detail`
// the subtitle as sent, undefined for none; `cardClips` the first three clips and `shown` those
// the filter keeps, as clipEntry values, `more` the count beyond three; `heroActions` veskAction
// values; `rowTool` the first "tool:" button and `first` the first clip, each undefined for none.
class ClipsLookValue {
    Q_GADGET
    QML_VALUE_TYPE(clipsLook)
    Q_PROPERTY(int count MEMBER count CONSTANT)
    Q_PROPERTY(QString countText MEMBER countText CONSTANT)
    Q_PROPERTY(QString caption MEMBER caption CONSTANT)
    Q_PROPERTY(bool pastes MEMBER pastes CONSTANT)
    Q_PROPERTY(QString emptyLine MEMBER emptyLine CONSTANT)
    Q_PROPERTY(QVariant detail MEMBER detail CONSTANT)
    Q_PROPERTY(QVariantList cardClips MEMBER cardClips CONSTANT)
    Q_PROPERTY(int more MEMBER more CONSTANT)
    Q_PROPERTY(QVariantList shown MEMBER shown CONSTANT)
    Q_PROPERTY(QString filterButton MEMBER filterButton CONSTANT)
    Q_PROPERTY(QString noMatch MEMBER noMatch CONSTANT)
    Q_PROPERTY(QVariantList heroActions MEMBER heroActions CONSTANT)
    Q_PROPERTY(QVariant rowTool MEMBER rowTool CONSTANT)
    Q_PROPERTY(QVariant first MEMBER first CONSTANT)

public:
    int count = 0;
    QString countText;
    QString caption;
    bool pastes = false;
    QString emptyLine;
    QVariant detail;
    QVariantList cardClips;
    int more = 0;
    QVariantList shown;
    QString filterButton;
    QString noMatch;
    QVariantList heroActions;
    QVariant rowTool;
    QVariant first;

    friend bool operator==(const ClipsLookValue&, const ClipsLookValue&) = default;
};

// The clips layout's decisions for QML.
class ClipsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Clips)
    QML_SINGLETON

public:
    static ClipsQml* create(QQmlEngine*, QJSEngine*);

    // Empty for a card of another layout.
    Q_INVOKABLE ClipsLookValue look(const VeskValue& vesk, const QString& filter) const;
    // How many clips the filter keeps.
    Q_INVOKABLE int matchCount(const VeskValue& vesk, const QString& filter) const;
    Q_INVOKABLE bool showsFilterField(bool isOpenCard, int count, const QString& typed) const;
    Q_INVOKABLE double feedbackSeconds() const;
};

}  // namespace nimbril
